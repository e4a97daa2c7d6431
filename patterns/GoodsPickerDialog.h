#pragma once

#include <QDialog>
#include <QString>

class DbHelper;
class QLineEdit;
class QPushButton;
class QTableWidget;

// A modal dialog that lists the goods not marked deleted with one of their
// prices and hands the chosen goods back to the document window that opened
// it. The opener reads selectedId, selectedName and selectedPrice only after
// exec() returned Accepted.
//
// A picker supplies its designer form (find_lineEdit, find_Btn, tw_goods,
// btn_Ok, btn_Cancel) and its list statement, whose columns are id, name,
// price, barcode and whose two values are the search pattern. "查询" reaches
// on_find_Btn_clicked here by name, so a picker declares no slot of that name.
class GoodsPickerDialog : public QDialog
{
    Q_OBJECT

public:
    // the list statement's one LIKE pattern for a search text
    static QString searchPattern(const QString &text);

    void loadGoodsList(const QString &pattern);

    qint64 selectedId = 0;
    QString selectedName;
    double selectedPrice = 0.0;

protected:
    GoodsPickerDialog(QWidget *parent, const QString &listSql);

    // run by the picker once its form is built: sets the title and the
    // price column's header and lists every goods item
    void startPicker(const QString &title, const QString &priceHeader);

    // Enter in the goods table picks its current row
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_find_Btn_clicked();
    void onSelectConfirm();

private:
    DbHelper *dbHelper;
    const QString listSql;
    QLineEdit *findEdit = nullptr;
    QTableWidget *goodsTable = nullptr;
};
