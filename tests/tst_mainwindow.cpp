#include "app/MainWindow.h"
#include "db/DbHelper.h"
#include "support/ScriptedInteraction.h"
#include "support/TestDatabase.h"
#include "support/TestSession.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class TestMainWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shellAfterLogin();
    void statusBarTexts();
    void oneTabPerCaption();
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
    MainWindow *window() const { return mainWindow.get(); }
    template <typename T> T *child(const char *name) const
    {
        T *found = mainWindow->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }

    std::unique_ptr<ScriptedInteraction> interaction;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<MainWindow> mainWindow;
};

void TestMainWindow::init()
{
    interaction.reset(new ScriptedInteraction);
    database.reset(new TestDatabase);
    mainWindow.reset(TestSession::openAsAdmin());
    QVERIFY(interaction->exitRequests.isEmpty());
}

void TestMainWindow::cleanup()
{
    // leaving without the quit question: the window is only destroyed
    mainWindow.reset();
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
    QCOMPARE(child<QPushButton>("cgrkd_Btn")->text(), QStringLiteral(" 填开采购入库单"));
    QCOMPARE(child<QAction>("exit_action")->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
}

void TestMainWindow::statusBarTexts()
{
    QStringList texts;
    for (QLabel *label : window()->statusBar()->findChildren<QLabel *>())
        texts << label->text();
    const QString today =
        QLocale::system().toString(QDate::currentDate(), QStringLiteral("yyyy年MM月dd日 dddd"));
    QCOMPARE(texts, (QStringList{QStringLiteral("欢迎使用Velmora进销存管理系统5.88"),
                                 QStringLiteral("当前日期：") + today,
                                 QStringLiteral("当前用户：admin")}));
}

void TestMainWindow::oneTabPerCaption()
{
    auto *tabs = child<QTabWidget>("tabWidget");
    auto *first = new QWidget(window());
    auto *second = new QWidget(window());
    window()->addFormTab(QStringLiteral("供应商管理"), first);
    window()->addFormTab(QStringLiteral("客户管理"), new QWidget(window()));
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 2);

    window()->addFormTab(QStringLiteral("供应商管理"), second);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentWidget(), first);
    QVERIFY(!second->isVisible());
    QCOMPARE(second->parent(), window());
}

void TestMainWindow::homeTabCannotClose()
{
    auto *tabs = child<QTabWidget>("tabWidget");
    window()->addFormTab(QStringLiteral("客户管理"), new QWidget(window()));
    QCOMPARE(tabs->tabBar()->tabButton(0, QTabBar::RightSide), nullptr);
    QVERIFY(tabs->tabBar()->tabButton(1, QTabBar::RightSide) != nullptr);
    emit tabs->tabCloseRequested(0);
    QCOMPARE(tabs->count(), 2);
}

void TestMainWindow::closingATabRemovesIt()
{
    auto *tabs = child<QTabWidget>("tabWidget");
    QPointer<QWidget> page = new QWidget(window());
    window()->addFormTab(QStringLiteral("客户管理"), page);
    window()->addFormTab(QStringLiteral("供应商管理"), new QWidget(window()));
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
    window()->addFormTab(QStringLiteral("客户管理"), new QWidget(window()));
    interaction->answer(QMessageBox::StandardButton(answer));
    if (route == "close")
        window()->close();
    else if (route == "format_Btn_2")
        child<QPushButton>("format_Btn_2")->click();
    else
        child<QAction>("exit_action")->trigger();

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
    for (const char *name : {"czy_Btn", "bfhf_Btn", "format_Btn", "setXpInfo_Btn"})
        QVERIFY2(!child<QPushButton>(name)->isHidden(), name);
    for (const char *name : {"czygl_action", "bfhf_action", "format_action"})
        QVERIFY2(child<QAction>(name)->isVisible(), name);
}

void TestMainWindow::adminCommandsHiddenAndRefusedForOthers()
{
    mainWindow.reset();
    QVERIFY(TestSession::addOperator("clerk", "pw"));
    mainWindow.reset(TestSession::openMainWindow("clerk", "pw"));
    QCOMPARE(DbHelper::instance()->currentUser, QStringLiteral("clerk"));

    for (const char *name : {"czy_Btn", "bfhf_Btn", "format_Btn"})
        QVERIFY2(child<QPushButton>(name)->isHidden(), name);
    for (const char *name : {"czygl_action", "bfhf_action", "format_action"})
        QVERIFY2(!child<QAction>(name)->isVisible(), name);
    QVERIFY(!child<QPushButton>("setXpInfo_Btn")->isHidden());
    QVERIFY(!child<QPushButton>("format_Btn_2")->isHidden());
}

void TestMainWindow::aboutBox()
{
    child<QAction>("action_about")->trigger();
    QCOMPARE(interaction->boxes.size(), 1);
    const RecordedBox box = interaction->boxes.first();
    QCOMPARE(box.kind, Interaction::BoxKind::Information);
    QCOMPARE(box.parent, window());
    QCOMPARE(box.title, QStringLiteral("关于"));
    QCOMPARE(box.text,
             QStringLiteral("Velmora进销存管理系统5.88，可广泛应用于:\n商品的进、销、存管理和供求人员信息业务\n"
                            "以及财务信息统计等业务。\n可以对你的钱、货、人、事，了如指掌。\n"
                            "特点：操作简单、使用方便、功能全面。\n\n当前版本：5.8.8版，运行环境：Windows7/10/11"));
}

void TestMainWindow::helpPageOpensBesideTheProgram()
{
    const QString page = QCoreApplication::applicationDirPath() + QStringLiteral("/help.html");
    QFile::remove(page);
    child<QAction>("syjc_action")->trigger();
    QVERIFY(interaction->openedUrls.isEmpty());
    QVERIFY(interaction->boxes.isEmpty());

    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    child<QAction>("syjc_action")->trigger();
    QFile::remove(page);
    QCOMPARE(interaction->openedUrls, QList<QUrl>{QUrl::fromLocalFile(page)});
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
