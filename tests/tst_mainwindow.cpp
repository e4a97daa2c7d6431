/*
 * Tests the main window from the outside: before each test a database is set up and an
 * administrator's window is opened, then buttons and menu actions are pressed by object name. The
 * checks follow what a press does to the tab widget, to the page of the left panel and to the
 * message boxes recorded by the ScriptedInteraction. Tests that need another operator or another
 * locale drop the prepared window and open their own on the same database. Commands that open
 * modal dialogs go through opensModally, which closes the dialog so that the press can return.
 */
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/SetSysWin.h"
#include "app/UserDialog.h"
#include "app/bfhfDialog.h"
#include "app/xtcshDialog.h"
#include "db/DbHelper.h"
#include "masterdata/Gysgl_Form.h"
#include "masterdata/Kehu_Form.h"
#include "masterdata/Spkgl_Form.h"
#include "support/ModalDriver.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"
#include "support/TestSession.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScopeGuard>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

class TestMainWindow final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before and cleanup after each test function, and for each data row too, so
    // no tab, operator or recorded box carries over.
    void init();
    void cleanup();

    void shellAfterLogin();
    void statusBarTexts();
    void oneTabPerCaption();
    void datesReadChinese();
    void eachCommandOpensItsTab_data();
    void eachCommandOpensItsTab();
    void reopeningAClosedTabBuildsANewWindow();
    void adminDialogsOpenForAdmin();
    void homeTabCannotClose();
    void closingATabRemovesIt();
    void quitQuestion_data();
    void quitQuestion();
    void areaActionsSwitchTheLeftPanel();
    void adminCommandsVisibleToAdmin();
    void adminCommandsHiddenAndRefusedForOthers();
    void aboutBox();
    void helpPageOpensBesideTheProgram();

private:
    // Borrowed pointer; it dangles once a test resets mainWindow, so fetch it again afterwards.
    MainWindow *window() const { return mainWindow.get(); }
    // clicks a left-panel button or triggers a menu action, as the operator
    // can only when it is shown and enabled
    void press(const QString &command) const
    {
        QObject *found = mainWindow->findChild<QObject *>(command);
        if (auto *button = qobject_cast<QPushButton *>(found)) {
            // isHidden() is true only for a widget that was hidden itself. A button on a
            // left-panel page that is not current therefore passes, whereas isVisible() would
            // reject it.
            QVERIFY2(!button->isHidden() && button->isEnabled(), qPrintable(command));
            button->click();
            return;
        }
        auto *action = qobject_cast<QAction *>(found);
        // A name that is neither a button nor an action is a mistake in the test, so the whole run
        // is aborted. A command that is merely hidden or disabled fails just the current test, and
        // then only press() returns, which is why callers ask currentTestFailed().
        if (!action)
            qFatal("no command %s", qPrintable(command));
        QVERIFY2(action->isVisible() && action->isEnabled(), qPrintable(command));
        action->trigger();
    }

    // Finds a child by type and object name together and aborts the run when there is none, so
    // callers can use the result without a null check.
    template <typename T> T *child(const char *name) const
    {
        T *found = mainWindow->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

    // Declared in the order they are needed: members are destroyed in reverse, so the window goes
    // before the database, and the interaction goes last.
    std::unique_ptr<ScriptedInteraction> interaction;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<MainWindow> mainWindow;
};

void TestMainWindow::init()
{
    // In place before anything else, so that a box or an exit request raised while logging in is
    // recorded; the check below requires that there was no exit request.
    interaction.reset(new ScriptedInteraction);
    database.reset(new TestDatabase);
    // The unique_ptr takes ownership of the window that openAsAdmin returns.
    mainWindow.reset(TestSession::openAsAdmin());
    QVERIFY(interaction->exitRequests.isEmpty());
}

void TestMainWindow::cleanup()
{
    // leaving without the quit question: the window is only destroyed
    mainWindow.reset();
    // Only after the window is gone, so that nothing in it can still query a closed database.
    database.reset();
    interaction.reset();
}

void TestMainWindow::shellAfterLogin()
{
    QCOMPARE(window()->windowTitle(), QStringLiteral("Velmora进销存管理系统5.88"));
    QVERIFY(window()->isMaximized());
    QCOMPARE(window()->minimumSize(), QSize(1124, 768));
    auto *tabs = child<QTabWidget>("tabWidget");
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Velmora管理系统"));
    QVERIFY(tabs->tabsClosable());
    QCOMPARE(child<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    // The leading space belongs to the caption; the tab of the same command carries it too.
    QCOMPARE(child<QPushButton>("cgrkd_Btn")->text(), QStringLiteral(" 填开采购入库单"));
    QCOMPARE(child<QAction>("exit_action")->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
}

void TestMainWindow::statusBarTexts()
{
    QStringList texts;
    // The labels are compared as a list, so their order in the status bar's children counts as
    // well as their texts.
    for (QLabel *label : window()->statusBar()->findChildren<QLabel *>())
        texts << label->text();
    const QString today =
        QLocale::system().toString(QDate::currentDate(), QStringLiteral("yyyy年MM月dd日 dddd"));
    QCOMPARE(texts, (QStringList{QStringLiteral("欢迎使用Velmora进销存管理系统5.88"),
                                 QStringLiteral("当前日期：") + today,
                                 QStringLiteral("当前用户：admin")}));
}

// Whatever the system's language (the tests run under LANG=C, and here under
// an English default as well), the status bar and the date edits write the
// date and the day name as Qt's Chinese locale does.
void TestMainWindow::datesReadChinese()
{
    // The window from init was built under the previous locale and would not show the effect, so a
    // new one is opened after the change.
    mainWindow.reset();
    // A default-constructed QLocale is the current default, so this holds the value to restore.
    const QLocale before;
    // whatever the test fails on, the next test gets the default locale back
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    // Comes after English was made the default and before the window is built: it has to win over
    // the former and be in force for the latter.
    installChinese();
    mainWindow.reset(TestSession::openAsAdmin());
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    const QDate today = QDate::currentDate();

    QStringList texts;
    for (QLabel *label : window()->statusBar()->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("当前日期：")
                            + chinese.toString(today, QStringLiteral("yyyy年MM月dd日 dddd"))),
             qPrintable(texts.join(QLatin1Char('|'))));
    // Independent of the expected string above: a day name in any other language would not contain
    // these characters.
    QVERIFY(texts.join(QString()).contains(QStringLiteral("星期")));

    child<QPushButton>("cgrkd_Btn")->click();
    auto *created = window()->findChild<QDateTimeEdit *>(QStringLiteral("cjsj_dateTimeEdit"));
    QVERIFY(created);
    // Compares only the part before the first space, which is the date, and leaves out the time of
    // day. The format has no padding, as in 2024/3/5.
    QCOMPARE(created->text().section(QLatin1Char(' '), 0, 0),
             chinese.toString(today, QStringLiteral("yyyy/M/d")));
}

void TestMainWindow::oneTabPerCaption()
{
    auto *tabs = child<QTabWidget>("tabWidget");
    // Both widgets start as children of the main window, so the one that never gets a tab is still
    // freed with it.
    auto *first = new QWidget(window());
    auto *second = new QWidget(window());
    window()->addFormTab(QStringLiteral("供应商管理"), first);
    window()->addFormTab(QStringLiteral("客户管理"), new QWidget(window()));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 2);

    // A caption that already has a tab brings that tab to the front and ignores the new widget:
    // the count stays 3, first becomes current, and second remains hidden with its parent
    // unchanged.
    window()->addFormTab(QStringLiteral("供应商管理"), second);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentWidget(), first);
    QVERIFY(!second->isVisible());
    QCOMPARE(second->parent(), window());
}

namespace {
// One command that opens a tab, reachable from a left-panel button and from a menu action; both
// are given by object name.
struct Command
{
    const char *name;    // the row's name
    const char *button;
    const char *action;
    const char *caption;
    // Compared with metaObject()->className(), so it must match the class name exactly.
    const char *windowClass;
    // Index of the left-panel page that has to be current after the command.
    int page;
    bool everyOperator;  // a window of purchasing, sales or the reports
};

// Fourteen commands, eleven of them open to every operator. Two routes each give 28 rows for admin
// and 22 for clerk, 50 in all. A new command is covered by adding one line here.
const Command tabCommands[] = {
    {"suppliers", "gysgl_Btn", "gysgl_action", "供应商管理", "Gysgl_Form", 1, false},
    {"customers", "khgl_Btn", "khgl_action", "客户管理", "Kehu_Form", 1, false},
    {"goods", "spkgl_Btn", "spda_action", "商品库管理", "Spkgl_Form", 1, false},
    {"purchase receipt", "cgrkd_Btn", "cgrkd_action", " 填开采购入库单", "Cgrkd_Form", 2, true},
    {"receipt query", "cgcx_Btn", "cgdcx_action", "查询采购入库单", "Cgrkdcx_Form", 2, true},
    {"purchase return", "cgth_Btn", "cgthd_action", "填开采购退货单", "Cgth_Form", 2, true},
    {"return query", "cgthcx_Btn", "cxcgthd_action", "查询采购退货单", "Cgthcx_Form", 2, true},
    {"sales order", "kjxsd_Btn", "tkxsd_action", "填开销售单", "Kjxsd_Form", 3, true},
    {"sales query", "cxxsd_Btn", "cxxsd_action", "查询销售单", "Xsdcx_Form", 3, true},
    {"customer return", "khth_Btn", "tkkhthd_action", "填开客户退货单", "Khth_Form", 3, true},
    {"customer return query", "cxkhthd_Btn", "cxkhthd_action", "查询客户退货单", "KhthCx_Form", 3,
     true},
    {"overview", "sjgl_Btn", "sjgl_action", "数据概览", "Ybp_Form", 4, true},
    {"arrears", "qktj_Btn", "xstjbb_action", "销售统计报表", "KhqkReport", 4, true},
    {"restock", "xjhspb_Btn", "xjhspb_action", "需进货商品表", "Xjhspb_Form", 4, true},
};
}

void TestMainWindow::eachCommandOpensItsTab_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("twin");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("windowClass");
    QTest::addColumn<int>("page");
    for (const QString login : {"admin", "clerk"}) {
        for (const Command &c : tabCommands) {
            // Commands reserved for the administrator get no row for the clerk.
            if (login != QLatin1String("admin") && !c.everyOperator)
                continue;
            const QString row = login + QStringLiteral(", ") + QString::fromUtf8(c.name);
            // The two rows swap command and twin: "admin, suppliers button" presses gysgl_Btn
            // first and gysgl_action second, the other row the reverse. So each route is once the
            // one that has to build the window.
            QTest::newRow(qPrintable(row + QStringLiteral(" button")))
                << login << c.button << c.action << c.caption << c.windowClass << c.page;
            QTest::newRow(qPrintable(row + QStringLiteral(" action")))
                << login << c.action << c.button << c.caption << c.windowClass << c.page;
        }
    }
}

// Each left-panel button and each menu action opens its window by itself, on
// a main window where nothing else was pressed; its twin then makes the same
// tab current. A plain operator ("clerk") opens every window of purchasing,
// sales and the reports the same way and still sees no administration command.
void TestMainWindow::eachCommandOpensItsTab()
{
    QFETCH(QString, login);
    QFETCH(QString, command);
    QFETCH(QString, twin);
    QFETCH(QString, caption);
    QFETCH(QString, windowClass);
    QFETCH(int, page);
    if (login != QLatin1String("admin")) {
        // init has logged in as admin; the old window is dropped before the second login so that
        // just one exists at a time.
        mainWindow.reset();
        QVERIFY(TestSession::addOperator(login, "pw"));
        mainWindow.reset(TestSession::openMainWindow(login, "pw"));
        QCOMPARE(DbHelper::instance()->currentUser, login);
    }
    auto *tabs = child<QTabWidget>("tabWidget");
    auto *pages = child<QStackedWidget>("stackedWidget");
    // Starting point for the later checks: only the home tab, and the left panel on page 0.
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(pages->currentIndex(), 0);

    press(command);
    // A failed check inside press() does not leave this function, so it has to be asked for here.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(pages->currentIndex(), page);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), caption);
    QCOMPARE(tabs->currentIndex(), 1);
    QWidget *opened = tabs->widget(1);
    QCOMPARE(QString::fromLatin1(opened->metaObject()->className()), windowClass);
    QVERIFY(tabs->tabIcon(1).isNull());

    // Moves away from both the opened tab and its left-panel page, so that the twin has to bring
    // back the two of them.
    tabs->setCurrentIndex(0);
    child<QAction>("action_sysset")->trigger();
    press(twin);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentWidget(), opened);
    QCOMPARE(pages->currentIndex(), page);
    press(command);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->currentWidget(), opened);
    // pressing the command of an open tab builds no second window
    int windowsOfThatKind = 0;
    // Counts the matching widgets anywhere below the main window, so a duplicate that was built
    // but never given a tab is found too. Each comparison adds 0 or 1.
    for (QWidget *object : window()->findChildren<QWidget *>())
        windowsOfThatKind += QString::fromLatin1(object->metaObject()->className()) == windowClass;
    QCOMPARE(windowsOfThatKind, 1);

    const bool admin = login == QLatin1String("admin");
    // For admin, isHidden() must be false and for the clerk true, so the two values always have to
    // differ. For the actions below, isVisible() must equal admin.
    for (const char *name : {"czy_Btn", "bfhf_Btn", "format_Btn"})
        QVERIFY2(child<QPushButton>(name)->isHidden() != admin, name);
    for (const char *name : {"czygl_action", "bfhf_action", "format_action"})
        QVERIFY2(child<QAction>(name)->isVisible() == admin, name);
    QVERIFY(interaction->boxes.isEmpty());
}

void TestMainWindow::reopeningAClosedTabBuildsANewWindow()
{
    auto *tabs = child<QTabWidget>("tabWidget");
    child<QPushButton>("gysgl_Btn")->click();
    // A QPointer turns null when its widget is deleted. As the closed window is still alive below,
    // a different pointer really is a second window and not a reused address.
    QPointer<QWidget> first = tabs->widget(1);
    // Emitting the signal stands in for a click on the tab's close button.
    emit tabs->tabCloseRequested(1);
    QCOMPARE(tabs->count(), 1);
    child<QAction>("gysgl_action")->trigger();
    QCOMPARE(tabs->count(), 2);
    QVERIFY(first);
    QVERIFY(tabs->widget(1) != first);
    QVERIFY(qobject_cast<Gysgl_Form *>(tabs->widget(1)));
}

// True only if a dialog of exactly the requested kind came up and was handled. The driver must
// exist before press(), which does not return until the callback has closed the dialog.
template <typename Dialog>
static bool opensModally(const std::function<void()> &press)
{
    bool shown = false;
    ModalDriver<Dialog> driver([&](Dialog *dialog) {
        shown = true;
        dialog->close();
    });
    press();
    return shown && driver.wasHandled();
}

void TestMainWindow::adminDialogsOpenForAdmin()
{
    auto *pages = child<QStackedWidget>("stackedWidget");
    // Puts the left panel on page 4 first, so that the page 0 seen after czy_Btn is a change made
    // by that command.
    child<QAction>("tjbb_action")->trigger();
    QVERIFY(opensModally<UserDialog>([&] { child<QPushButton>("czy_Btn")->click(); }));
    QCOMPARE(pages->currentIndex(), 0);
    QVERIFY(opensModally<UserDialog>([&] { child<QAction>("czygl_action")->trigger(); }));
    QVERIFY(opensModally<bfhfDialog>([&] { child<QPushButton>("bfhf_Btn")->click(); }));
    QVERIFY(opensModally<bfhfDialog>([&] { child<QAction>("bfhf_action")->trigger(); }));
    QVERIFY(opensModally<xtcshDialog>([&] { child<QPushButton>("format_Btn")->click(); }));
    QVERIFY(opensModally<xtcshDialog>([&] { child<QAction>("format_action")->trigger(); }));
    // Back to page 4 for the opposite case: setXpInfo_Btn opens its dialog and leaves the panel
    // where it is.
    child<QAction>("tjbb_action")->trigger();
    QVERIFY(opensModally<SetSysWin>([&] { child<QPushButton>("setXpInfo_Btn")->click(); }));
    QCOMPARE(pages->currentIndex(), 4);
    QVERIFY(interaction->boxes.isEmpty());
}

void TestMainWindow::homeTabCannotClose()
{
    auto *tabs = child<QTabWidget>("tabWidget");
    window()->addFormTab(QStringLiteral("客户管理"), new QWidget(window()));
    QCOMPARE(tabs->tabBar()->tabButton(0, QTabBar::RightSide), nullptr);
    QVERIFY(tabs->tabBar()->tabButton(1, QTabBar::RightSide) != nullptr);
    // Even without a close button the request can be emitted, and the window must ignore it for
    // index 0.
    emit tabs->tabCloseRequested(0);
    QCOMPARE(tabs->count(), 2);
}

void TestMainWindow::closingATabRemovesIt()
{
    auto *tabs = child<QTabWidget>("tabWidget");
    // Tracks whether the page survives the removal of its tab.
    QPointer<QWidget> page = new QWidget(window());
    window()->addFormTab(QStringLiteral("客户管理"), page);
    window()->addFormTab(QStringLiteral("供应商管理"), new QWidget(window()));
    // With the home tab current, closing another tab must not move the selection; the tab behind
    // it shifts from index 2 to 1.
    tabs->setCurrentIndex(0);
    emit tabs->tabCloseRequested(1);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(1), QStringLiteral("供应商管理"));
    QCOMPARE(tabs->currentIndex(), 0);
    // removed, not destroyed
    QVERIFY(page);
}

void TestMainWindow::quitQuestion_data()
{
    // "close" stands for closing the window itself; the other routes are object names of a button
    // or an action. The answer travels as an int and is cast back in the test.
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("close, Yes") << "close" << int(QMessageBox::Yes) << true;
    QTest::newRow("close, No") << "close" << int(QMessageBox::No) << false;
    QTest::newRow("退出系统 button, Yes") << "format_Btn_2" << int(QMessageBox::Yes) << true;
    QTest::newRow("退出系统 action, No") << "exit_action" << int(QMessageBox::No) << false;
}

void TestMainWindow::quitQuestion()
{
    QFETCH(QString, route);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    // A second tab lets the last check show that quitting, whether confirmed or declined, takes no
    // tab away.
    window()->addFormTab(QStringLiteral("客户管理"), new QWidget(window()));
    // Queued in advance, as the question is answered while the close is being processed.
    interaction->answer(QMessageBox::StandardButton(answer));
    if (route == "close")
        window()->close();
    else if (route == "format_Btn_2")
        child<QPushButton>("format_Btn_2")->click();
    else
        child<QAction>("exit_action")->trigger();

    // Exactly one question on each route, so a command that asks and then closes the window must
    // not cause it to be asked again.
    QCOMPARE(interaction->boxes.size(), 1);
    const RecordedBox box = interaction->boxes.first();
    QCOMPARE(box.kind, Interaction::BoxKind::Question);
    QCOMPARE(box.parent, window());
    QCOMPARE(box.title, QStringLiteral("退出"));
    QCOMPARE(box.text, QStringLiteral("确认要退出系统吗？"));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(window()->isVisible(), !closed);
    QCOMPARE(child<QTabWidget>("tabWidget")->count(), 2);
}

void TestMainWindow::areaActionsSwitchTheLeftPanel()
{
    auto *pages = child<QStackedWidget>("stackedWidget");
    // Paired by index with the pages below. action_sysset is last because page 0 is also the
    // starting page, so it proves something only after another page was shown.
    const char *actions[] = {"jcxx_action", "cggl_action", "xsgl_action", "tjbb_action",
                             "action_sysset"};
    const int expected[] = {1, 2, 3, 4, 0};
    for (int i = 0; i < 5; ++i) {
        child<QAction>(actions[i])->trigger();
        QCOMPARE(pages->currentIndex(), expected[i]);
    }
    QCOMPARE(child<QTabWidget>("tabWidget")->count(), 1);
    QVERIFY(interaction->boxes.isEmpty());
}

void TestMainWindow::adminCommandsVisibleToAdmin()
{
    // setXpInfo_Btn is in this list although it is not reserved: the clerk's test expects it to be
    // shown as well.
    for (const char *name : {"czy_Btn", "bfhf_Btn", "format_Btn", "setXpInfo_Btn"})
        QVERIFY2(!child<QPushButton>(name)->isHidden(), name);
    for (const char *name : {"czygl_action", "bfhf_action", "format_action"})
        QVERIFY2(child<QAction>(name)->isVisible(), name);
}

void TestMainWindow::adminCommandsHiddenAndRefusedForOthers()
{
    mainWindow.reset();
    // The account must be stored before the login that uses it, and init's database is still open
    // for that.
    QVERIFY(TestSession::addOperator("clerk", "pw"));
    mainWindow.reset(TestSession::openMainWindow("clerk", "pw"));
    QCOMPARE(DbHelper::instance()->currentUser, QStringLiteral("clerk"));

    for (const char *name : {"czy_Btn", "bfhf_Btn", "format_Btn"})
        QVERIFY2(child<QPushButton>(name)->isHidden(), name);
    for (const char *name : {"czygl_action", "bfhf_action", "format_action"})
        QVERIFY2(!child<QAction>(name)->isVisible(), name);
    // These two commands stay available to every operator.
    QVERIFY(!child<QPushButton>("setXpInfo_Btn")->isHidden());
    QVERIFY(!child<QPushButton>("format_Btn_2")->isHidden());

    // a hidden command reached anyway is refused and opens nothing
    child<QPushButton>("czy_Btn")->click();
    child<QAction>("bfhf_action")->trigger();
    child<QPushButton>("format_Btn")->click();
    // Three attempts through two buttons and one action give three refusals, one for each.
    QCOMPARE(interaction->boxes.size(), 3);
    for (const RecordedBox &box : interaction->boxes) {
        QCOMPARE(box.kind, Interaction::BoxKind::Information);
        QCOMPARE(box.title, QStringLiteral("提示！"));
        QCOMPARE(box.text, QStringLiteral("只有管理员才能使用此功能！"));
    }
    // No dialog object may remain below the window, which also rules out one that was created but
    // not shown.
    QVERIFY(window()->findChildren<UserDialog *>().isEmpty());
    QVERIFY(window()->findChildren<bfhfDialog *>().isEmpty());
    QVERIFY(window()->findChildren<xtcshDialog *>().isEmpty());
    // The unreserved command still works for the same operator, so the refusals come from the
    // command and not from the login.
    QVERIFY(opensModally<SetSysWin>([&] { child<QPushButton>("setXpInfo_Btn")->click(); }));
}

void TestMainWindow::aboutBox()
{
    child<QAction>("action_about")->trigger();
    QCOMPARE(interaction->boxes.size(), 1);
    const RecordedBox box = interaction->boxes.first();
    QCOMPARE(box.kind, Interaction::BoxKind::Information);
    QCOMPARE(box.parent, window());
    QCOMPARE(box.title, QStringLiteral("关于"));
    // Compared as a whole, line breaks included. The version also appears in the window title and
    // in the status bar text, so a new version changes the expectations there too.
    QCOMPARE(box.text,
             QStringLiteral("Velmora进销存管理系统5.88，可广泛应用于:\n商品的进、销、存管理和供求人员信息业务\n"
                            "以及财务信息统计等业务。\n可以对你的钱、货、人、事，了如指掌。\n"
                            "特点：操作简单、使用方便、功能全面。\n\n当前版本：5.8.8版，运行环境：Windows7/10/11"));
}

void TestMainWindow::helpPageOpensBesideTheProgram()
{
    const QString page = QCoreApplication::applicationDirPath() + QStringLiteral("/help.html");
    // Removes a page left by an earlier run; without one the call just returns false. The first
    // half of the test needs the page to be absent, and then neither a link nor a box may appear.
    QFile::remove(page);
    child<QAction>("syjc_action")->trigger();
    QVERIFY(interaction->openedUrls.isEmpty());
    QVERIFY(interaction->boxes.isEmpty());

    QFile file(page);
    // An empty file is enough, since what matters is that the page exists and not what it
    // contains.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    child<QAction>("syjc_action")->trigger();
    // Deleted before the comparison, so that a failure leaves no file beside the program.
    QFile::remove(page);
    QCOMPARE(interaction->openedUrls, QList<QUrl>{QUrl::fromLocalFile(page)});
}

// Supplies main() with a QApplication; the .moc include is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
