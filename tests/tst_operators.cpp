/*
 * Checks how operators are added, deleted and given new passwords through UserDialog and
 * EditPwdDialog. The small helpers fill fields and press buttons by object name, and the results
 * are read from the recorded boxes, the fields left in the dialog and the staff table. Stored
 * passwords are compared as digests made by hashPassword(). Two tests go on to open a main window
 * with the new credentials, because writing and logging in must treat blanks alike. Every test
 * owns its recorder and database, and where an operator is picked from the list, that row must
 * exist before the dialog is created.
 */
#include "app/EditPwdDialog.h"
#include "app/MainWindow.h"
#include "app/UserDialog.h"
#include "db/DbHelper.h"
#include "db/PasswordHash.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"
#include "support/TestSession.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

class TestOperators final : public QObject
{
    Q_OBJECT

private slots:
    void addOperator_data();
    void addOperator();
    void addedOperatorLogsInWithWhatWasTyped();
    void deleteOperator_data();
    void deleteOperator();
    void loggedInOperatorCanBeDeleted();
    void changePassword_data();
    void changePassword();
    void changedPasswordLogsIn();
    void passwordsClearedWhenDialogsClose();
};

namespace {
// The result is used unchecked by the callers, so the name must match an existing field.
QLineEdit *edit(QWidget *dialog, const char *name)
{
    return dialog->findChild<QLineEdit *>(QLatin1String(name));
}

void click(QWidget *dialog, const char *name)
{
    dialog->findChild<QPushButton *>(QLatin1String(name))->click();
}

// Overwrites all four fields; leaving out name or phone empties them instead of keeping earlier
// text.
void fillOperator(UserDialog &dialog, const QString &login, const QString &password,
                  const QString &name = QString(), const QString &phone = QString())
{
    edit(&dialog, "username_lineEdit")->setText(login);
    edit(&dialog, "password_lineEdit")->setText(password);
    edit(&dialog, "name_lineEdit")->setText(name);
    edit(&dialog, "phone_lineEdit")->setText(phone);
}

// Also serves as a sign that the row is still there, since an existing operator has a digest that
// is not empty.
QString storedDigest(const QString &login)
{
    return TestDatabase::scalar("SELECT login_pwd FROM staff WHERE login_name=?", {login}).toString();
}

// Picks the operator in the list as a user would, by clicking the row.
void pickOperator(EditPwdDialog *dialog, const QString &login)
{
    // The rectangle comes from visualRect(), which uses viewport coordinates, so the click goes to
    // the viewport and not to the view. The dialog must be shown first for the rows to have a
    // position.
    auto *view = dialog->findChild<QTableView *>("tableView");
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        // Column 2 of the list holds the login name, which is compared exactly, including case.
        const QModelIndex index = view->model()->index(row, 2);
        if (index.data().toString() != login)
            continue;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        return;
    }
    // Ends this helper only: the failure is recorded and the calling test runs on.
    QFAIL("operator not listed");
}

void fillPasswords(EditPwdDialog *dialog, const QString &old, const QString &fresh,
                   const QString &confirm)
{
    edit(dialog, "ymm_lineEdit")->setText(old);
    edit(dialog, "xmm_lineEdit")->setText(fresh);
    edit(dialog, "okPwd_lineEdit")->setText(confirm);
}

// True only when the old, new and confirmation fields are all empty; the operator's name is not
// considered.
bool passwordsEmpty(EditPwdDialog *dialog)
{
    return edit(dialog, "ymm_lineEdit")->text().isEmpty()
           && edit(dialog, "xmm_lineEdit")->text().isEmpty()
           && edit(dialog, "okPwd_lineEdit")->text().isEmpty();
}
}

void TestOperators::addOperator_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<bool>("added");

    const QString empty = QStringLiteral("用户名密码不能为空！");
    const QString taken = QStringLiteral("用户名已存在！");
    const QString done = QStringLiteral("用户添加成功。");
    QTest::newRow("empty login") << "" << "pw" << empty << false;
    QTest::newRow("empty password") << "clerk" << "" << empty << false;
    // The password is trimmed before the check, so three blanks count as empty.
    QTest::newRow("blank password") << "clerk" << "   " << empty << false;
    QTest::newRow("existing login") << "admin" << "pw" << taken << false;
    QTest::newRow("other case is another login") << "Admin" << "pw" << done << true;
    // Unlike the password, the login name is taken as typed: " admin" and "admin" are two
    // operators, just as "Admin" is.
    QTest::newRow("blank around login is another login") << " admin" << "pw" << done << true;
    QTest::newRow("new login") << "clerk" << "pw" << done << true;
}

void TestOperators::addOperator()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, expectedText);
    QFETCH(bool, added);
    ScriptedInteraction interaction;
    TestDatabase database;
    UserDialog dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("操作员管理"));

    fillOperator(dialog, login, password);
    click(&dialog, "addUser_Btn");

    interaction.expectOnlyBox(Interaction::BoxKind::Information, &dialog,
                              QStringLiteral("提示！"), expectedText);
    // The admin row is there from the start, so a successful add gives 2 and a refusal leaves 1.
    QCOMPARE(TestDatabase::count("staff"), added ? 2 : 1);
    // The password is cleared whether or not the operator was added.
    QVERIFY(edit(&dialog, "password_lineEdit")->text().isEmpty());
    // a refusal keeps the login name for correcting; a success clears the form
    QCOMPARE(edit(&dialog, "username_lineEdit")->text(), added ? QString() : login);
    if (added) {
        QCOMPARE(storedDigest(login), hashPassword(password));
        // New operators get the ordinary role, whatever their login name, even "Admin".
        QCOMPARE(TestDatabase::scalar("SELECT role FROM staff WHERE login_name=?", {login}).toString(),
                 QStringLiteral("user"));
    }
}

void TestOperators::addedOperatorLogsInWithWhatWasTyped()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    {
        // The inner scope destroys the dialog before the login begins, so only the database
        // carries the operator over.
        UserDialog dialog(nullptr);
        fillOperator(dialog, "clerk", "  s3cret ", "张三", "");
        click(&dialog, "addUser_Btn");
    }
    QCOMPARE(TestDatabase::scalar("SELECT staff_name FROM staff WHERE login_name='clerk'").toString(),
             QStringLiteral("张三"));
    // A phone left blank is not an obstacle to adding and reads back as empty text.
    QCOMPARE(TestDatabase::scalar("SELECT phone FROM staff WHERE login_name='clerk'").toString(),
             QString());

    // Drops the success box of the add, so the record below concerns the login alone.
    interaction.clear();
    // Types the same blanks again. Both sides trim "  s3cret " to "s3cret"; trimming on one side
    // only would shut the operator out.
    std::unique_ptr<MainWindow> window(TestSession::openMainWindow("clerk", "  s3cret "));
    QVERIFY(interaction.exitRequests.isEmpty());
    QCOMPARE(DbHelper::instance()->currentUser, QStringLiteral("clerk"));
}

void TestOperators::deleteOperator_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    // A list, so that an empty one can stand for a refusal that shows no box at all.
    QTest::addColumn<QStringList>("expectedTexts");
    QTest::addColumn<bool>("deleted");

    // The password is the right one, so the refusal can only come from the protected name.
    QTest::newRow("admin refused with right password")
        << "admin" << TestSession::adminPassword() << QStringList{"管理员不能删除！"} << false;
    QTest::newRow("empty login") << "" << "pw" << QStringList{"用户名不能为空！"} << false;
    QTest::newRow("wrong password is silent") << "clerk" << "wrong" << QStringList{} << false;
    // An unknown login gives the same silence as a wrong password.
    QTest::newRow("unknown login is silent") << "nobody" << "pw" << QStringList{} << false;
    QTest::newRow("other case is not the operator") << "Clerk" << "pw" << QStringList{} << false;
    QTest::newRow("right password") << "clerk" << "pw" << QStringList{"删除成功"} << true;
    // " pw  " is trimmed to "pw" before it is compared, as when adding.
    QTest::newRow("right password with blanks") << "clerk" << " pw  " << QStringList{"删除成功"}
                                                << true;
}

void TestOperators::deleteOperator()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QStringList, expectedTexts);
    QFETCH(bool, deleted);
    ScriptedInteraction interaction;
    TestDatabase database;
    // Gives two rows before the attempt, which makes 1 the count after a deletion and 2 after a
    // refusal.
    QVERIFY(TestSession::addOperator("clerk", "pw"));
    UserDialog dialog(nullptr);

    fillOperator(dialog, login, password);
    click(&dialog, "delYh_Btn");

    QCOMPARE(interaction.boxTexts(), expectedTexts);
    if (!expectedTexts.isEmpty()) {
        QCOMPARE(interaction.boxes[0].parent, &dialog);
        // Success comes as a Warning box and refusals as Information; the kinds are part of what
        // is checked.
        QCOMPARE(interaction.boxes[0].kind,
                 deleted ? Interaction::BoxKind::Warning : Interaction::BoxKind::Information);
        QCOMPARE(interaction.boxes[0].title, deleted ? QStringLiteral("删除成功")
                                                     : QStringLiteral("提示！"));
    }
    QCOMPARE(TestDatabase::count("staff"), deleted ? 1 : 2);
    // The count alone could hide the loss of the wrong row, so admin is looked for by name.
    QVERIFY(!storedDigest("admin").isEmpty());
    QVERIFY(edit(&dialog, "password_lineEdit")->text().isEmpty());
}

// Only "admin" is protected: the operator at the desk may delete their own row
// and stays logged in for the rest of the run.
void TestOperators::loggedInOperatorCanBeDeleted()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    QVERIFY(TestSession::addOperator("clerk", "pw"));
    // Set directly instead of through a login, because only the name at the desk matters to this
    // test.
    DbHelper::instance()->currentUser = QStringLiteral("clerk");
    UserDialog dialog(nullptr);

    fillOperator(dialog, "clerk", "pw");
    click(&dialog, "delYh_Btn");

    QCOMPARE(interaction.boxTexts(), QStringList{"删除成功"});
    QCOMPARE(TestDatabase::scalar("SELECT COUNT(*) FROM staff WHERE login_name='clerk'").toInt(), 0);
    // Deleting the row does not reset currentUser, so the name now refers to an operator no longer
    // in the table.
    QCOMPARE(DbHelper::instance()->currentUser, QStringLiteral("clerk"));
}

void TestOperators::changePassword_data()
{
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QStringList>("expectedTexts");
    // The plain password whose digest must be stored afterwards. For the refused rows that is
    // still the original "pw".
    QTest::addColumn<QString>("storedPassword");

    QTest::newRow("mismatch") << true << "pw" << "new1" << "new2"
                              << QStringList{"2次 密码输入不一致！"} << "pw";
    QTest::newRow("wrong old password is silent") << true << "bad" << "new1" << "new1"
                                                  << QStringList{} << "pw";
    // With no row picked the name field stays empty, so there is no operator to change, and even
    // correct passwords do nothing.
    QTest::newRow("no operator picked is silent") << false << "pw" << "new1" << "new1"
                                                  << QStringList{} << "pw";
    // All three fields are trimmed: " pw" matches "pw", and "new1 " equals " new1" once both have
    // become "new1".
    QTest::newRow("success, blanks trimmed") << true << " pw" << "new1 " << " new1"
                                             << QStringList{"密码修改成功！"} << "new1";
    // An empty new password is accepted here, although adding an operator with one is refused.
    QTest::newRow("both empty stores the empty digest") << true << "pw" << "" << ""
                                                        << QStringList{"密码修改成功！"} << "";
}

void TestOperators::changePassword()
{
    QFETCH(bool, pick);
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmation);
    QFETCH(QStringList, expectedTexts);
    QFETCH(QString, storedPassword);
    ScriptedInteraction interaction;
    TestDatabase database;
    QVERIFY(TestSession::addOperator("clerk", "pw"));
    EditPwdDialog dialog(nullptr);
    dialog.show();
    // Picking clicks at a row's position on screen, which is settled only once the window is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(edit(&dialog, "yhm_lineEdit")->isReadOnly());

    if (pick)
        pickOperator(&dialog, "clerk");
    // The field is read-only, so the list click is the way a name gets into it.
    QCOMPARE(edit(&dialog, "yhm_lineEdit")->text(), pick ? QStringLiteral("clerk") : QString());
    fillPasswords(&dialog, oldPassword, newPassword, confirmation);
    click(&dialog, "pushButton");

    QCOMPARE(interaction.boxTexts(), expectedTexts);
    // Runs zero times for the silent rows; the comparison above has already fixed how many boxes
    // there are.
    for (const RecordedBox &box : interaction.boxes) {
        QCOMPARE(box.kind, Interaction::BoxKind::Warning);
        QCOMPARE(box.title, QStringLiteral("提示！"));
        QCOMPARE(box.parent, &dialog);
    }
    QCOMPARE(storedDigest("clerk"), hashPassword(storedPassword));
    // Guards against an update that reaches rows other than the picked one.
    QCOMPARE(storedDigest("admin"), hashPassword(TestSession::adminPassword()));
    // Success, mismatch and silence all clear the three fields and leave the dialog open for
    // another try.
    QVERIFY(passwordsEmpty(&dialog));
    QVERIFY(dialog.isVisible());
}

// The whole road: the operators dialog opens the change-password dialog, the
// new password is set, and the operator logs in with it.
void TestOperators::changedPasswordLogsIn()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    QVERIFY(TestSession::addOperator("clerk", "pw"));
    UserDialog dialog(nullptr);
    {
        // Armed before the click that opens the dialog, since that click blocks until pushButton_2
        // closes it. The inner scope ends the driver before the main window brings up its own
        // modal login.
        ModalDriver<EditPwdDialog> driver([](EditPwdDialog *change) {
            QCOMPARE(change->windowTitle(), QStringLiteral("修改密码"));
            pickOperator(change, "clerk");
            fillPasswords(change, "pw", "fresh", "fresh");
            click(change, "pushButton");
            click(change, "pushButton_2");
        });
        click(&dialog, "editPwd_Btn");
    }
    // The inner dialog reports to the same recorder, so exactly one success box shows that the
    // change went through.
    QCOMPARE(interaction.boxTexts(), QStringList{"密码修改成功！"});

    interaction.clear();
    std::unique_ptr<MainWindow> window(TestSession::openMainWindow("clerk", "fresh"));
    QVERIFY(interaction.exitRequests.isEmpty());
    QCOMPARE(DbHelper::instance()->currentUser, QStringLiteral("clerk"));
}

void TestOperators::passwordsClearedWhenDialogsClose()
{
    ScriptedInteraction interaction;
    TestDatabase database;
    UserDialog operators(nullptr);
    operators.show();
    fillOperator(operators, "clerk", "typed");
    // Closes without pressing any command, so the clearing must come from the closing itself. The
    // login name is not secret and stays.
    operators.close();
    QVERIFY(edit(&operators, "password_lineEdit")->text().isEmpty());
    QCOMPARE(edit(&operators, "username_lineEdit")->text(), QStringLiteral("clerk"));

    EditPwdDialog change(nullptr);
    change.show();
    // Every field gets text, so one that was missed would show up in the check after closing.
    fillPasswords(&change, "a", "b", "c");
    change.close();
    QVERIFY(passwordsEmpty(&change));
    // Closing with typed but unused input neither asks nor warns.
    QVERIFY(interaction.boxes.isEmpty());
}

QTEST_MAIN(TestOperators)
#include "tst_operators.moc"
