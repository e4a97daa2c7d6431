/*
 * Checks the help dialog and the numeric item delegate. The help tests write or remove help.html
 * beside the test program before building the dialog, and cleanup() removes it after each test.
 * The delegate is driven without a view: painting goes through a recording style installed on the
 * application, and editing calls createEditor, setEditorData and setModelData in the order a view
 * would.
 */
#include "app/HelpDialog.h"
#include "app/NumericDelegate.h"

#include <QCoreApplication>
#include <QDoubleValidator>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// Records the item the delegate hands to the style instead of drawing it.
class RecordingStyle final : public QProxyStyle
{
public:
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // Other control elements carry other option types, so the cast belongs under this check.
        if (element == CE_ItemViewItem) {
            const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
            texts << item->text;
            alignments << item->displayAlignment;
        }
        // The base style still draws the item after it has been recorded.
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because drawControl is const in QStyle.
    mutable QStringList texts;
    mutable QList<Qt::Alignment> alignments;
};

class TestHelpDelegate final : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void helpPageMissing();
    void helpPageEndsAtZeroByte();
    void paintsNumbersWithFixedDecimals_data();
    void paintsNumbersWithFixedDecimals();
    void editorRoundTrip_data();
    void editorRoundTrip();
    void editorAcceptsOnlyNumbers_data();
    void editorAcceptsOnlyNumbers();

private:
    // The tests write to and delete from this path, so a help.html already lying beside the test
    // program is lost.
    QString helpPage() const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/help.html");
    }
};

// QtTest calls a slot of this name after each test function and each data row, also after a
// failure, so a page written by one test can't reach the next.
void TestHelpDelegate::cleanup()
{
    QFile::remove(helpPage());
}

void TestHelpDelegate::helpPageMissing()
{
    // cleanup() runs only after a test, so a page left from before the run has to be removed here.
    QFile::remove(helpPage());
    HelpDialog dialog;
    auto *text = dialog.findChild<QTextEdit *>("textEdit");
    QVERIFY(text->isReadOnly());
    QVERIFY(text->toPlainText().isEmpty());
    QCOMPARE(dialog.size(), QSize(1024, 768));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("软件操作帮助"));
}

void TestHelpDelegate::helpPageEndsAtZeroByte()
{
    QFile file(helpPage());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Joined from QByteArray pieces because a plain C string would stop at the zero byte, and the
    // second half would not reach the file.
    file.write(QByteArray("<p>登录之前") + '\0' + QByteArray("之后</p>"));
    // Closing flushes the bytes to disk before the dialog reads them.
    file.close();
    HelpDialog dialog;
    QCOMPARE(dialog.findChild<QTextEdit *>("textEdit")->toPlainText(), QStringLiteral("登录之前"));
}

void TestHelpDelegate::paintsNumbersWithFixedDecimals_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("rightAligned");
    QTest::newRow("integer") << QVariant(3) << 2 << "3.00" << true;
    QTest::newRow("no grouping") << QVariant(1234567.5) << 2 << "1234567.50" << true;
    QTest::newRow("rounded") << QVariant(2.345) << 1 << "2.3" << true;
    // Text that parses as a number is formatted like one: "12.5" with 3 decimals becomes "12.500".
    QTest::newRow("number text") << QVariant("12.5") << 3 << "12.500" << true;
    QTest::newRow("text") << QVariant("abc") << 2 << "abc" << false;
    // An empty cell stays blank and does not turn into "0.00".
    QTest::newRow("empty") << QVariant() << 2 << "" << false;
}

void TestHelpDelegate::paintsNumbersWithFixedDecimals()
{
    QFETCH(QVariant, value);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    QFETCH(bool, rightAligned);

    auto *style = new RecordingStyle;
    // The option names no widget, so the application's style is the one that gets used.
    // QApplication takes ownership and deletes the style set before; a new one per row starts with
    // empty lists.
    QApplication::setStyle(style);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), value);
    NumericDelegate delegate(decimals);
    QImage image(100, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    delegate.paint(&painter, option, model.index(0, 0));

    // Comparing the whole list also proves that exactly one item was drawn.
    QCOMPARE(style->texts, QStringList{shown});
    if (rightAligned)
        QCOMPARE(style->alignments.first(), Qt::AlignRight | Qt::AlignVCenter);
    else
        QVERIFY(!(style->alignments.first() & Qt::AlignRight));
}

void TestHelpDelegate::editorRoundTrip_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("typed");   // "-" leaves the editor untouched
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<double>("written");
    QTest::newRow("untouched") << QVariant(1234.5) << "-" << "1234.50" << 1234.5;
    QTest::newRow("typed") << QVariant(1.0) << "-8.25" << "1.00" << -8.25;
    // Clearing the editor writes 0, not an empty value.
    QTest::newRow("cleared") << QVariant(7.0) << "" << "7.00" << 0.0;
    QTest::newRow("text cell") << QVariant("abc") << "-" << "0.00" << 0.0;
}

void TestHelpDelegate::editorRoundTrip()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, typed);
    QFETCH(QString, editorText);
    QFETCH(double, written);

    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    model.setData(index, stored);
    NumericDelegate delegate(2);
    QWidget parent;
    // Declared after the parent, so the editor is destroyed first and detaches itself; the parent
    // then has no child left to delete twice.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), index));
    auto *line = qobject_cast<QLineEdit *>(editor.get());
    QVERIFY(line);
    delegate.setEditorData(line, index);
    QCOMPARE(line->text(), editorText);
    if (typed != "-")
        line->setText(typed);
    delegate.setModelData(line, &model, index);
    // The type is checked too: even the "abc" cell comes back as a double and not as text.
    QCOMPARE(model.data(index, Qt::EditRole).type(), QVariant::Double);
    QCOMPARE(model.data(index, Qt::EditRole).toDouble(), written);
}

void TestHelpDelegate::editorAcceptsOnlyNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digits") << "123" << true;
    QTest::newRow("minus sign") << "-12.5" << true;
    QTest::newRow("plus sign") << "+3" << true;
    QTest::newRow("letters") << "12a" << false;
    QTest::newRow("two points") << "1.2.3" << false;
}

// Asks the validator directly, since text set by code is not filtered by it.
void TestHelpDelegate::editorAcceptsOnlyNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QStandardItemModel model(1, 1);
    NumericDelegate delegate(2);
    QWidget parent;
    std::unique_ptr<QWidget> editor(
        delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
    auto *line = qobject_cast<QLineEdit *>(editor.get());
    QVERIFY(line && line->validator());
    // validate() takes its arguments by non-const reference and may change them, hence the copy.
    QString input = text;
    int position = 0;
    const QValidator::State state = line->validator()->validate(input, position);
    // Intermediate counts as accepted, because a line edit blocks only input that is Invalid.
    QCOMPARE(state != QValidator::Invalid, accepted);
}

QTEST_MAIN(TestHelpDelegate)
#include "tst_helpdelegate.moc"
