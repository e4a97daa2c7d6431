#pragma once

#include <QDialog>

namespace Ui {
class HelpDialog;
}

// Shows the help page that lies beside the executable.
class HelpDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HelpDialog(QWidget *parent = nullptr);
    ~HelpDialog() override;

private:
    Ui::HelpDialog *ui;
};
