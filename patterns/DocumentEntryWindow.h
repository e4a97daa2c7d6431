#pragma once

#include "patterns/DocumentLine.h"

#include <QDateTime>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QVariant>

#include <memory>

class DbHelper;
class GoodsPickerDialog;
class QComboBox;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

// A tab window in which the operator makes out one document: a header (number,
// partner, status, date, remark, operator), a table of lines (goods id, goods
// name, quantity, unit price, subtotal) and the amounts, saved in one
// transaction that stores the header and the lines and moves the stock.
//
// A window supplies its designer form, a Document (number prefix, statements,
// texts, stock direction), the Widgets below and the pure virtual overrides.
// Object names differ from window to window, so this class connects nothing
// by name and declares no slots: the window's own slots (on_save_Btn_clicked,
// on_tableWidget_cellChanged, ...) call the operations below.
//
// The window's constructor runs setupUi, then startEntry, then fills its
// combo boxes (patterns/ComboFill.h; the operators through fillStaffCombo).
// Its slots call:
//   save button          saveDocument
//   "添加明细" / "删除明细" addLine / deleteLine
//   "新开一单", add_action newDocument
//   table cellChanged     applyCellChange(row, col)
//   table cellDoubleClicked pickGoods(row, col)
//   paid amount changed   updateTotals
//
// saveDocument: no rows (box only); a line or an amount that cannot be
// stored as it shows (box only: goods not picked, a quantity that is no whole
// number, a negative or too large quantity, a price that is no number, a
// negative price, a line or lines beyond the total's range, a payment above
// the total); begin;
// choicesMade; the number count where the Document has one; the header
// insert; the line inserts; for StockMove::Out the stock check, each goods'
// quantity summed over its lines; one stock update per line (a goods id that
// is not 0 and updates no row fails); commit; documentSaved; the success box.
// Every refusal after the begin rolls back.
class DocumentEntryWindow : public QMainWindow
{
    Q_OBJECT

public:
    enum class StockMove {
        In,   // each line's quantity is added to its goods' stock
        Out,  // the stock must cover each goods' quantity; then it is subtracted
    };

    // What makes a kind of document itself.
    struct Document
    {
        QString billPrefix;     // for DbHelper::makeBillNo
        StockMove stockMove = StockMove::In;
        QString headerInsert;   // bound to headerValues
        QString lineInsert;     // bound to lineValues
        // counts the stored documents with a number (bound once); empty where
        // the table's own unique number refuses a second save
        QString numberCount;
        QString noLinesText;    // the save's box when the table has no rows
        QString chooseText;     // the box when partner, operator or status is not chosen
        QString savedText;      // the success box
    };

    // The form's widgets that the pattern works on.
    struct Widgets
    {
        QLineEdit *number = nullptr;
        QComboBox *partner = nullptr;
        QComboBox *status = nullptr;
        QDateTimeEdit *created = nullptr;  // shows the opening time only
        QPlainTextEdit *remark = nullptr;
        QTableWidget *lines = nullptr;
        QDoubleSpinBox *total = nullptr;
        QDoubleSpinBox *paid = nullptr;    // both null where nothing is paid
        QDoubleSpinBox *unpaid = nullptr;
        QComboBox *staff = nullptr;
    };

    // The header as the save reads it from the widgets.
    struct Header
    {
        QString number;     // trimmed
        qint64 partnerId = -1; // -1 for "请选择---"
        qint64 staffId = -1;
        double total = 0.0;
        double paid = 0.0;
        double unpaid = 0.0;
        QString status;
        QDateTime savedAt;  // the moment of saving, taken once
        QString remark;
    };

    ~DocumentEntryWindow() override;

    // a status box's choice: not the placeholder and not blank
    static bool isChosen(const QComboBox *statusBox);

protected:
    DocumentEntryWindow(QWidget *parent, const Document &document);

    // takes the widgets, a new number and the current date-time; the amount
    // boxes keep to 0 .. 999999999.99
    void startEntry(const Widgets &widgets);
    // the operators into Widgets::staff
    void fillStaffCombo();

    // the goods picker for this kind of document, with this window as parent
    virtual std::unique_ptr<GoodsPickerDialog> createGoodsPicker() = 0;
    // the values of Document::headerInsert, in order
    virtual QList<QVariant> headerValues(const Header &header) const = 0;
    // the values of Document::lineInsert for one line, in order
    virtual QList<QVariant> lineValues(qint64 documentId, const DocumentLine &line) const = 0;
    // what "新开一单" does to the partner, status and operator boxes
    virtual void resetChoices() = 0;
    // partner, operator and status chosen; a window that has more choices
    // extends this
    virtual bool choicesMade(const Header &header) const;
    // after the commit, before the success box
    virtual void documentSaved(const Header &header, const QList<DocumentLine> &lines);

    void addLine();
    void deleteLine();
    // the cell-change rule: a quantity or price change recomputes the
    // subtotal; that and a subtotal typed over recompute the totals
    void applyCellChange(int row, int column);
    // a double click on column 0 opens the goods picker
    void pickGoods(int row, int column);
    void updateTotals();
    void newDocument();
    bool saveDocument();

    DbHelper *dbHelper;

private:
    Header readHeader() const;
    bool refuseUnsoundEntry(const QList<DocumentLine> &lines);
    QString unsoundLineText(int row, const DocumentLine &line) const;
    QString unsoundAmountText(const QList<DocumentLine> &lines) const;
    bool refuseTakenNumber(const QString &number);
    bool insertLines(qint64 documentId, const QList<DocumentLine> &lines);
    bool checkStock(const QList<DocumentLine> &lines);
    bool updateStock(const QList<DocumentLine> &lines);
    bool commit();
    int rowOfGoods(qint64 goodsId) const;
    void raiseQuantity(int row);
    void fillRow(int row, const GoodsPickerDialog &picker);
    void moveToQuantity(int row);
    void setCell(int row, int column, const QString &text);

    const Document document;
    Widgets widgets;
};
