/*
 * Drives QtInteraction's message box, save dialog and busy notice as real Qt widgets, with the
 * Chinese translation installed once before the tests. The message box and the save dialog hold up
 * their caller until they are closed, so each test sets up a ModalDriver first; its callback reads
 * the open dialog and presses a button. The test then compares the returned value with what the
 * callback recorded. The busy notice lets the caller go on, so it is looked up among the top-level
 * windows.
 */
#include "app/Program.h"
#include "interaction/QtInteraction.h"
#include "support/ModalDriver.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The program's own boxes and dialogs, as Qt shows them once the program has
// started the way it does.
class TestQtInteraction final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxesSpeakChinese_data();
    void boxesSpeakChinese();
    void typedNameGetsTheFilterExtension_data();
    void typedNameGetsTheFilterExtension();
    void busyNoticeIsOnScreenUntilItEnds();
};

using Kind = Interaction::BoxKind;
// addColumn and QFETCH carry values in QVariant, which needs both enums declared as metatypes.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

void TestQtInteraction::initTestCase()
{
    // A failure here stops the run before the first test, since the button texts expected later
    // are the translated ones.
    QVERIFY2(installQtTranslations(), "Qt's Chinese translation (qttranslations5-l10n) is missing");
}

void TestQtInteraction::boxesSpeakChinese_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("buttonTexts");
    QTest::addColumn<QMessageBox::StandardButton>("pressed");
    QTest::newRow("question") << Kind::Question << QStringList{"是(&Y)", "否(&N)"}
                              << QMessageBox::No;
    QTest::newRow("warning") << Kind::Warning << QStringList{"确定"} << QMessageBox::Ok;
}

void TestQtInteraction::boxesSpeakChinese()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, buttonTexts);
    QFETCH(QMessageBox::StandardButton, pressed);
    const QMessageBox::StandardButtons buttons =
        kind == Kind::Question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok;
    QStringList shown;
    QString title;
    ModalDriver<QMessageBox> driver([&](QMessageBox *box) {
        title = box->windowTitle();
        for (QAbstractButton *button : box->buttons())
            shown << button->text();
        box->button(pressed)->click();
    });
    QtInteraction interaction;
    const QMessageBox::StandardButton answer = interaction.messageBox(
        kind, nullptr, QStringLiteral("退出"), QStringLiteral("确认要退出系统吗？"), buttons);
    QCOMPARE(answer, pressed);
    QCOMPARE(title, QStringLiteral("退出"));
    // Only the set of texts matters here, not the order in which the box lists its buttons.
    shown.sort();
    buttonTexts.sort();
    QCOMPARE(shown, buttonTexts);
}

void TestQtInteraction::typedNameGetsTheFilterExtension_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    // A name without an extension takes the first pattern's: "(*.db *.sql)" turns "备份" into
    // "备份.db". A typed extension stays, even one outside the filter, such as "商品.txt" under
    // "*.csv".
    QTest::newRow("export") << "Excel文件(*.csv)" << "商品" << "商品.csv";
    QTest::newRow("backup") << "数据库文件(*.db *.sql)" << "备份" << "备份.db";
    QTest::newRow("an extension typed") << "数据库文件(*.db *.sql)" << "备份.sql" << "备份.sql";
    QTest::newRow("another one typed") << "Excel文件(*.csv)" << "商品.txt" << "商品.txt";
}

void TestQtInteraction::typedNameGetsTheFilterExtension()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    QString saveText;
    ModalDriver<QFileDialog> driver([&](QFileDialog *dialog) {
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        saveText = buttons->button(QDialogButtonBox::Save)->text();
        // "fileNameEdit" is the object name inside Qt's own file dialog; a native dialog would
        // offer no such child.
        dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(typed);
        buttons->button(QDialogButtonBox::Save)->click();
    });
    QtInteraction interaction;
    const QString chosen =
        interaction.saveFileName(nullptr, QStringLiteral("导出Excel文件"), folder.path(), filter);
    QCOMPARE(chosen, QDir(folder.path()).filePath(saved));
    QCOMPARE(saveText, QStringLiteral("保存(&S)"));
}

namespace {
// Returns the first visible top-level label, or null. A label that still exists but is hidden
// counts as gone.
QLabel *shownNotice()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *label = qobject_cast<QLabel *>(window);
        if (label && label->isVisible())
            return label;
    }
    return nullptr;
}
}

void TestQtInteraction::busyNoticeIsOnScreenUntilItEnds()
{
    QtInteraction interaction;
    interaction.beginBusy(QStringLiteral("正在更新数据库，请稍候……"));
    const QLabel *notice = shownNotice();
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("正在更新数据库，请稍候……"));
    QCOMPARE(notice->windowTitle(), QStringLiteral("提示"));
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    interaction.endBusy();
    QVERIFY(!shownNotice());
    // Override cursors form a stack, so null means that nothing beginBusy pushed is left on it.
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(TestQtInteraction)
#include "tst_qtinteraction.moc"
