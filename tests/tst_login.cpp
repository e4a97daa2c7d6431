/*
 * Drives the login dialog that runs while a MainWindow is being constructed, and checks which ways
 * through it admit an operator and which ask the process to exit. A test sets up the recorder and
 * the database, arms a driver that acts on the dialog once it is up, and only then builds the
 * window. When the constructor returns, the login has been decided, so the assertions read the
 * outcome from DbHelper's currentUser, the recorded exit requests and boxes, and the window's
 * status bar. Recorded exits return to the caller, which lets a refused window still be inspected.
 */
#include "app/Login.h"
#include "app/MainWindow.h"
#include "db/DbHelper.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"
#include "support/TestSession.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <memory>

class TestLogin final : public QObject
{
    Q_OBJECT

private slots:
    void adminLogsInWithInitialPassword();
    void passwordIsTrimmed_data();
    void passwordIsTrimmed();
    void wrongPasswordEndsTheProcess();
    void everyOtherWayOutEndsTheProcess_data();
    void everyOtherWayOutEndsTheProcess();
    void emptyStaffTableCannotLogIn();
};

namespace {
// The main window goes on past the login only when it builds its status bar.
bool mainWindowWentOn(MainWindow *window)
{
    // QMainWindow::statusBar() creates an empty bar on demand, so the bar's existence proves
    // nothing. Its labels are what tell a finished window from one abandoned at the login.
    return !window->statusBar()->findChildren<QLabel *>().isEmpty();
}
}

void TestLogin::adminLogsInWithInitialPassword()
{
    // Locals are destroyed in reverse order, so the window goes first, while the database and the
    // recorder still exist.
    ScriptedInteraction interaction;
    TestDatabase database;
    QStringList listed;
    bool passwordHidden = false;
    // Armed before the window is built, because the constructor blocks in the dialog and no later
    // line could reach it.
    ModalDriver<Login> driver([&](Login *login) {
        auto *names = login->findChild<QComboBox *>("comboBox");
        for (int i = 0; i < names->count(); ++i)
            listed << names->itemText(i);
        auto *password = login->findChild<QLineEdit *>("password_lineEdit");
        passwordHidden = password->echoMode() == QLineEdit::Password;
        QCOMPARE(login->size(), QSize(520, 250));
        QCOMPARE(login->windowTitle(), QStringLiteral("Velmora管理软件"));
        password->setText(TestSession::adminPassword());
        // Return in the password field has to log in by itself; the login button is not touched
        // here.
        QTest::keyClick(password, Qt::Key_Return);
    });
    std::unique_ptr<MainWindow> window(new MainWindow);

    // A fresh database offers exactly one name.
    QCOMPARE(listed, QStringList{QStringLiteral("admin")});
    QVERIFY(passwordHidden);
    QCOMPARE(DbHelper::instance()->currentUser, QStringLiteral("admin"));
    QVERIFY(interaction.exitRequests.isEmpty());
    QVERIFY(interaction.boxes.isEmpty());
    QVERIFY(mainWindowWentOn(window.get()));
    // nothing of the password is kept in the dialog
    auto *login = window->findChild<Login *>();
    QVERIFY(!login || login->findChild<QLineEdit *>("password_lineEdit")->text().isEmpty());
}

void TestLogin::passwordIsTrimmed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("admitted");
    // Tabs count as blanks too: "  secret \t" becomes "secret" and matches the stored password.
    // Blanks inside and letter case are significant, so the two other rows are refused.
    QTest::newRow("blanks around") << "  secret \t" << true;
    QTest::newRow("blank inside") << "sec ret" << false;
    QTest::newRow("other case") << "Secret" << false;
}

void TestLogin::passwordIsTrimmed()
{
    QFETCH(QString, typed);
    QFETCH(bool, admitted);
    ScriptedInteraction interaction;
    TestDatabase database;
    QVERIFY(TestSession::addOperator("clerk", "secret"));
    std::unique_ptr<MainWindow> window(TestSession::openMainWindow("clerk", typed));
    QCOMPARE(mainWindowWentOn(window.get()), admitted);
    QCOMPARE(interaction.exitRequests.isEmpty(), admitted);
    // A refused login must leave currentUser empty, not set to the name that was tried.
    QCOMPARE(DbHelper::instance()->currentUser, admitted ? QStringLiteral("clerk") : QString());
}

void TestLogin::wrongPasswordEndsTheProcess()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    // the dialog is gone by the time the box shows
    bool dialogUnderBox = true;
    // Sampled while the box is up, since visibility after the constructor would prove nothing.
    // Starting from true makes the test fail if no box appears.
    interaction.onBox = [&](const RecordedBox &box) {
        dialogUnderBox = box.parent && box.parent->isVisible();
    };
    // Kept only to compare against the box's recorded parent.
    Login *shownLogin = nullptr;
    ModalDriver<Login> driver([&](Login *login) {
        shownLogin = login;
        login->findChild<QLineEdit *>("password_lineEdit")->setText("wrong");
        login->findChild<QPushButton *>("btnLogin")->click();
    });
    std::unique_ptr<MainWindow> window(new MainWindow);

    interaction.expectOnlyBox(Interaction::BoxKind::Information, shownLogin,
                              QStringLiteral("提示！"), QStringLiteral("用户名或密码错误！"));
    QVERIFY(!dialogUnderBox);
    // One entry means one exit request; its code is 0 even after a failed login.
    QCOMPARE(interaction.exitRequests, QList<int>{0});
    QVERIFY(DbHelper::instance()->currentUser.isEmpty());
    QVERIFY(!mainWindowWentOn(window.get()));
}

enum class WayOut { ExitButton, EnterOnExit, Escape, CloseButton, Reject, DoneWithCode };
// Lets QVariant carry the enum, which addColumn and QFETCH rely on.
Q_DECLARE_METATYPE(WayOut)

void TestLogin::everyOtherWayOutEndsTheProcess_data()
{
    QTest::addColumn<WayOut>("way");
    QTest::newRow("exit button") << WayOut::ExitButton;
    QTest::newRow("Enter on 退出") << WayOut::EnterOnExit;
    QTest::newRow("Esc") << WayOut::Escape;
    QTest::newRow("close button") << WayOut::CloseButton;
    QTest::newRow("reject()") << WayOut::Reject;
    QTest::newRow("done(5)") << WayOut::DoneWithCode;
}

void TestLogin::everyOtherWayOutEndsTheProcess()
{
    QFETCH(WayOut, way);
    ScriptedInteraction interaction;
    TestDatabase database;
    ModalDriver<Login> driver([&](Login *login) {
        // the right password is typed: leaving must still not log in
        login->findChild<QLineEdit *>("password_lineEdit")->setText(TestSession::adminPassword());
        switch (way) {
        case WayOut::ExitButton:
            login->findChild<QPushButton *>("btnExit")->click();
            break;
        case WayOut::EnterOnExit: {
            auto *exit = login->findChild<QPushButton *>("btnExit");
            exit->setFocus();
            // The key goes to the exit button itself, so Return must trigger that button and not
            // the login.
            QTest::keyClick(exit, Qt::Key_Return);
            break;
        }
        case WayOut::Escape:
            QTest::keyClick(login, Qt::Key_Escape);
            break;
        case WayOut::CloseButton:
            // what the window system sends for the close button and Alt+F4
            QCoreApplication::postEvent(login, new QCloseEvent);
            break;
        case WayOut::Reject:
            login->reject();
            break;
        case WayOut::DoneWithCode:
            // 5 is neither Accepted (1) nor Rejected (0); the recorded exit code is still expected
            // to be 0.
            login->done(5);
            break;
        }
        // a scripted exit returns: make sure the dialog is gone either way
        QTimer::singleShot(50, login, [login] { login->hide(); });
    });
    std::unique_ptr<MainWindow> window(new MainWindow);

    // Exactly one request, even though a single way out may pass through several of the dialog's
    // closing functions.
    QCOMPARE(interaction.exitRequests, QList<int>{0});
    QVERIFY(interaction.boxes.isEmpty());
    QVERIFY(DbHelper::instance()->currentUser.isEmpty());
    QVERIFY(!mainWindowWentOn(window.get()));
}

void TestLogin::emptyStaffTableCannotLogIn()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    // Emptied before the window opens, so even the right admin password finds no row to match, and
    // the outcome equals that of a wrong password.
    DbHelper::instance()->execute("DELETE FROM staff");
    std::unique_ptr<MainWindow> window(TestSession::openAsAdmin());
    QCOMPARE(interaction.boxTexts(), QStringList{QStringLiteral("用户名或密码错误！")});
    QCOMPARE(interaction.exitRequests, QList<int>{0});
    QVERIFY(!mainWindowWentOn(window.get()));
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
