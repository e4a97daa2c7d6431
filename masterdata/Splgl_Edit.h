#pragma once

#include "patterns/RecordEditDialog.h"

#include <QDateTime>
#include <QString>

#include <optional>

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
    // as stored, where the boxes cannot show it: kept unless the box is changed
    std::optional<qint64> storedStock;
    std::optional<qint64> storedMinStock;
};
