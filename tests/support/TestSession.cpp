/*
 * Logs in through the real login dialog to give tests a main window, and puts further operators
 * straight into the staff table.
 */
#include "support/TestSession.h"

#include "TestAdminPassword.h"
#include "app/Login.h"
#include "app/MainWindow.h"
#include "db/DbHelper.h"
#include "db/PasswordHash.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace TestSession {

QString adminPassword()
{
    return QStringLiteral(TEST_ADMIN_PASSWORD);
}

MainWindow *openMainWindow(const QString &loginName, const QString &password)
{
    // The driver has to exist before the window is built, since the login dialog is answered while
    // the constructor runs.
    ModalDriver<Login> driver([&](Login *login) {
        auto *names = login->findChild<QComboBox *>(QStringLiteral("comboBox"));
        // An unknown name gives index -1, which leaves no name chosen.
        names->setCurrentIndex(names->findText(loginName));
        login->findChild<QLineEdit *>(QStringLiteral("password_lineEdit"))->setText(password);
        login->findChild<QPushButton *>(QStringLiteral("btnLogin"))->click();
    });
    return new MainWindow;
}

MainWindow *openAsAdmin()
{
    return openMainWindow(QStringLiteral("admin"), adminPassword());
}

bool addOperator(const QString &loginName, const QString &password, const QString &staffName)
{
    // The password is stored as a hash, and an empty staff name falls back to the login name.
    return DbHelper::instance()->execute(
        QStringLiteral("INSERT INTO staff(staff_name,login_name,login_pwd,role,phone) "
                       "VALUES(?,?,?,?,?)"),
        {staffName.isEmpty() ? loginName : staffName, loginName, hashPassword(password),
         QStringLiteral("user"), QString()});
}

}
