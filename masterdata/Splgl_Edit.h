#pragma once

#include "patterns/RecordEditDialog.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

namespace Ui {
class Splgl_Edit;
}

// Adds a goods item (id -1) or edits the goods row with the given id; its
// stock field writes goods.stock_num directly.
class Splgl_Edit : public RecordEditDialog
{
    Q_OBJECT

public:
    Splgl_Edit(QWidget *parent, qint64 id);
    ~Splgl_Edit() override;

private slots:
    void on_addLeibie_Btn_clicked();

private:
    // a stored value that its box cannot show (beyond its range, or finer
    // than its decimals), and what the box shows in its place
    template <typename Value>
    using Kept = std::optional<std::pair<Value, Value>>;

    template <typename Box, typename Value>
    static Kept<Value> show(Box *box, Value stored);
    template <typename Box, typename Value>
    static Value valueOf(const Box *box, const Kept<Value> &kept);

    void loadCategories();
    void selectCategory(const QVariant &categoryId);
    qint64 chosenCategoryId() const;

    void fillFields(const QSqlQuery &row) override;
    void collectFields() override;
    QList<QVariant> insertValues() const override;
    QStringList requiredTexts() const override;
    void refuseMissingFields() override;
    void clearFields() override;

    Ui::Splgl_Edit *ui;
    QString goodsName;
    QString spec;
    QString unit;
    qint64 categoryId = 0;
    QString barcode;
    double purchasePrice = 0;
    double salePrice = 0;
    qint64 stockNum = 0;
    qint64 minStock = 0;
    QDateTime createTime;
    // saved as stored unless the box is changed
    Kept<double> storedPurchasePrice;
    Kept<double> storedSalePrice;
    Kept<qint64> storedStock;
    Kept<qint64> storedMinStock;
};
