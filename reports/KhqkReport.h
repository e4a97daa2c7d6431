#pragma once

#include "patterns/PagedListWindow.h"

namespace Ui {
class KhqkReport;
}

// The customer arrears report: the sales orders with their customers and pay
// state, a page at a time or all at once, narrowed by customer and pay
// status, with the sales, received and owed sums of the matching customers.
class KhqkReport : public PagedListWindow
{
    Q_OBJECT

public:
    explicit KhqkReport(QWidget *parent);
    ~KhqkReport() override;

protected:
    QString countStatement() const override;
    QString pageStatement(int offset) const override;
    QString allStatement() const override;
    QString countAllStatement() const override;

private slots:
    void on_find_Btn_clicked();

private:
    struct Sums
    {
        double salesTotal = 0;
        double paidTotal = 0;
        double unpaidTotal = 0;
    };

    void fillStatusCombo();
    void updateSearchPattern();
    void runSearch();
    // the sums statement of the way the search finds its orders, and its values
    Sums sums(const QString &sql, const QList<QVariant> &values) const;
    QList<QVariant> patternValues() const;

    Ui::KhqkReport *ui;
    QString searchPattern;
    const QString masterSql;
};
