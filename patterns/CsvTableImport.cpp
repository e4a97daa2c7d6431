#include "patterns/CsvTableImport.h"

#include "interaction/Interaction.h"
#include "db/BoundStatement.h"
#include "db/DbHelper.h"
#include "csv/CsvReader.h"
#include "csv/CsvWriter.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextCodec>

#include <charconv>

namespace {
// The master-data tables whose files the program writes, as the user calls them.
struct ExportedTable
{
    const char *name;
    const char *caption;
};
const ExportedTable exportedTables[] = {
    {"supplier", "供应商"}, {"customer", "客户"}, {"goods", "商品"}};

const QString errorTitle = QStringLiteral("错误");
const QString notUtf8Text = QStringLiteral("文件不是UTF-8编码，未导入。\n"
                                           "请将文件另存为UTF-8编码的CSV文件后再导入。");
// %1 the table the file holds, %2 the one it was chosen for
const QString otherTableText = QStringLiteral("所选文件是%1数据的导出文件，不能导入到%2数据中。");
const int linesNamedAtMost = 10;

QString captionOf(const QString &table)
{
    for (const ExportedTable &exported : exportedTables) {
        if (table == QLatin1String(exported.name))
            return QString::fromUtf8(exported.caption);
    }
    return table;
}

// The column-name line that the export writes for a table.
QString headerLineOf(const QString &table)
{
    const QSqlRecord columns = DbHelper::instance()->db.record(table);
    if (columns.isEmpty())
        return QString();
    return CsvWriter::recordText(CsvWriter::columnNames(columns));
}

// A spreadsheet on a Chinese desktop saves GBK: read as UTF-8 it would
// store replacement characters, so such a file is refused as a whole.
bool isUtf8(QFile &file)
{
    QTextCodec::ConverterState state;
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty())
            return false;
        utf8->toUnicode(chunk.constData(), chunk.size(), &state);
        if (state.invalidChars > 0)
            return false;
    }
    return state.remainingChars == 0 && file.seek(0);
}

// A refused row (a constraint) undoes only its own statement, but some
// failures (a full disk, RAISE(ROLLBACK)) undo the whole transaction: the
// rows after it would then be stored one by one beside the old ones.
// BEGIN succeeds only outside a transaction, so it tells which case it was.
bool transactionStillOpen()
{
    QSqlQuery probe;
    if (!probe.exec(QStringLiteral("BEGIN TRANSACTION;")))
        return true;
    probe.exec(QStringLiteral("ROLLBACK;"));
    return false;
}

// what an id field holds as a positive integer of at most 18 digits, or 0
qint64 positiveIntegerOf(const CsvReader::Field &field)
{
    if (field.size == 0 || field.size > 18)
        return 0;
    qint64 value = 0;
    for (const char *p = field.data; p < field.data + field.size; ++p) {
        if (*p < '0' || *p > '9')
            return 0;
        value = value * 10 + (*p - '0');
    }
    return value;
}

// the reader's fields lie in its buffer, which the next read moves
QByteArrayList copyOf(const CsvReader::Fields &fields)
{
    QByteArrayList copy;
    copy.reserve(fields.size());
    for (const CsvReader::Field &field : fields)
        copy << QByteArray(field.data, field.size);
    return copy;
}

// The fields that SQLite turns into numbers where they read as one: those of
// the columns whose declared type gives them numeric affinity (INTEGER, REAL,
// DATETIME and the like). Field i is column i, the id field 0.
QVector<int> numberFieldsOf(const QString &table, int fieldCount)
{
    QVector<int> numberFields;
    QSqlQuery columns = DbHelper::instance()->forwardQuery(
        QStringLiteral("SELECT cid,type FROM pragma_table_info(?)"), {table});
    while (columns.next()) {
        const int field = columns.value(0).toInt();
        const QString type = columns.value(1).toString().toUpper();
        const bool text = type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("CLOB"))
                          || type.contains(QLatin1String("TEXT"));
        const bool blob = type.isEmpty() || type.contains(QLatin1String("BLOB"));
        if (field >= 1 && field <= fieldCount && (type.contains(QLatin1String("INT")) || !(text || blob)))
            numberFields << field;
    }
    return numberFields;
}

bool isSqliteSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether SQLite reads the field as a number too large for a real, which it
// would store as an infinity: a whole decimal number, blanks around it
// allowed, whose first digit that is not 0 stands at 10^309 or beyond.
bool readsAsInfiniteReal(const CsvReader::Field &field)
{
    const char *p = field.data;
    const char *end = p + field.size;
    while (p < end && isSqliteSpace(*p))
        ++p;
    while (end > p && isSqliteSpace(end[-1]))
        --end;
    if (p < end && (*p == '+' || *p == '-'))
        ++p;
    const char *number = p;
    int digits = 0;
    bool nonZero = false;
    int power = 0;   // of the first digit that is not 0
    for (; p < end && isDigit(*p); ++p, ++digits) {
        if (nonZero)
            ++power;
        else
            nonZero = *p != '0';
    }
    if (p < end && *p == '.') {
        for (++p; p < end && isDigit(*p); ++p, ++digits) {
            if (!nonZero) {
                --power;
                nonZero = *p != '0';
            }
        }
    }
    if (digits == 0)
        return false;
    qint64 exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p < end && *p == '-';
        if (p < end && (*p == '+' || *p == '-'))
            ++p;
        if (p == end || !isDigit(*p))
            return false;
        for (; p < end && isDigit(*p); ++p)
            exponent = qMin<qint64>(exponent * 10 + (*p - '0'), 1000000);
        if (negative)
            exponent = -exponent;
    }
    if (p != end || !nonZero)
        return false;
    if (power + exponent != 308)
        return power + exponent > 308;
    // between 1e308 and 1e309 the digits decide
    double value = 0;
    return std::from_chars(number, end, value).ec == std::errc::result_out_of_range;
}

CsvReader::Fields fieldsOf(const QByteArrayList &row)
{
    CsvReader::Fields fields;
    fields.reserve(row.size());
    for (const QByteArray &field : row)
        fields << CsvReader::Field{field.constData(), field.size()};
    return fields;
}

}

CsvTableImport::CsvTableImport(const Table &table)
    : table(table)
{
}

bool CsvTableImport::run(const QString &fileName)
{
    QFile file(fileName);
    // not in text mode, which would drop a carriage return inside a quoted
    // value; the reader ends a line at LF, CR LF and CR
    if (!file.open(QIODevice::ReadOnly)) {
        Interaction::warning(nullptr, errorTitle, QStringLiteral("文件打开失败"));
        return false;
    }
    // the file is refused before anything is deleted
    if (!isUtf8(file)) {
        Interaction::warning(nullptr, errorTitle, notUtf8Text);
        return false;
    }
    CsvReader reader(file, table.fieldCount + 1, table.fieldCount + 1);
    const QString otherTable = tableWrittenAs(reader.skipLine());
    if (!otherTable.isEmpty()) {
        Interaction::warning(nullptr, errorTitle,
                             otherTableText.arg(captionOf(otherTable), captionOf(table.name)));
        return false;
    }
    return replaceTable(reader);
}

// The other master-data table whose column-name line the first line is, if
// any; any other first line is dropped as it stands.
QString CsvTableImport::tableWrittenAs(const QString &firstLine) const
{
    for (const ExportedTable &exported : exportedTables) {
        const QString name = QLatin1String(exported.name);
        if (name != table.name && firstLine == headerLineOf(name))
            return name;
    }
    return QString();
}

// One transaction: the old rows go only when all new ones are stored.
bool CsvTableImport::replaceTable(CsvReader &reader)
{
    DbHelper *db = DbHelper::instance();
    transactionLost = false;
    if (!db->beginTransaction())
        return false;
    if (!db->execute(table.deleteSql) || !replaceRows(reader))
        return abandon();
    if (!db->commitTransaction())
        return abandon();
    reportLinesLeftOut();
    Interaction::information(nullptr, QStringLiteral("成功"), QStringLiteral("导入完成"));
    return true;
}

bool CsvTableImport::replaceRows(CsvReader &reader)
{
    CsvReader::Fields fields;
    BoundStatement insert(table.insertSql.arg(table.name));
    idsInFile.clear();
    linesLeftOut.clear();
    numberFields = numberFieldsOf(table.name, table.fieldCount);
    // rows without an id of their own come last, so that the ids the table
    // hands out cannot take one that a later line of the file keeps
    QList<QByteArrayList> withoutId;
    while (reader.readRecord(fields)) {
        if (fields.size() < table.fieldCount + 1) {
            // a short line is skipped as it always was; one that lost its
            // quote is no line the user meant to leave out
            if (reader.recordReadAsPlainLine())
                linesLeftOut << reader.recordLineNumber();
            continue;
        }
        if (holdsInfiniteNumber(fields)) {
            Interaction::warning(nullptr, QStringLiteral("警告！"),
                                 QStringLiteral("第%1行的数字超出范围，未导入。")
                                     .arg(reader.recordLineNumber()));
            continue;
        }
        const qint64 id = keptId(fields.at(0));
        if (id == noId)
            withoutId << copyOf(fields);
        else if (!insertRow(insert, id, fields))
            return false;
    }
    for (const QByteArrayList &row : qAsConst(withoutId)) {
        if (!insertRow(insert, noId, fieldsOf(row)))
            return false;
    }
    return true;
}

void CsvTableImport::reportLinesLeftOut() const
{
    if (linesLeftOut.isEmpty())
        return;
    QStringList numbers;
    for (int i = 0; i < linesLeftOut.size() && i < linesNamedAtMost; ++i)
        numbers << QString::number(linesLeftOut.at(i));
    QString lines = numbers.join(QStringLiteral("、"));
    if (linesLeftOut.size() > linesNamedAtMost)
        lines += QStringLiteral("等共%1").arg(linesLeftOut.size());
    Interaction::warning(nullptr, QStringLiteral("提示！"),
                         QStringLiteral("第%1行的引号没有配对，按原样读取后字段不足，未导入。")
                             .arg(lines));
}

bool CsvTableImport::holdsInfiniteNumber(const CsvReader::Fields &fields) const
{
    for (int field : numberFields) {
        if (readsAsInfiniteReal(fields.at(field)))
            return true;
    }
    return false;
}

qint64 CsvTableImport::keptId(const CsvReader::Field &idField)
{
    const qint64 id = positiveIntegerOf(idField);
    if (id == noId || idsInFile.contains(id))
        return noId;
    idsInFile.insert(id);
    return id;
}

// false only when the import cannot go on; a refused row is reported and skipped
bool CsvTableImport::insertRow(BoundStatement &insert, qint64 id, const CsvReader::Fields &fields)
{
    if (id == noId)
        insert.bindNull(0);
    else
        insert.bindInt64(0, id);
    // an empty field is stored as an empty text, never as NULL
    for (int i = 1; i <= table.fieldCount; ++i) {
        const CsvReader::Field &field = fields.at(i);
        insert.bindText(i, field.data, field.size);
    }
    if (insert.exec())
        return true;
    Interaction::warning(nullptr, QStringLiteral("警告！"),
                         QStringLiteral("执行失败：：") + insert.errorText());
    transactionLost = !transactionStillOpen();
    return !transactionLost;
}

bool CsvTableImport::abandon()
{
    if (!transactionLost)
        DbHelper::instance()->rollbackTransaction();
    return false;
}
