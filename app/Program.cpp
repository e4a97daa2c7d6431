/*
 * Sets up the program's language and runs it. The translators are made children of the application
 * object, so that must exist first, and the locale has to be in place before the main window
 * writes its date. The database is opened before the window because the window's constructor
 * already runs the login, which reads the staff table.
 */
#include "app/Program.h"

#include "app/MainWindow.h"
#include "db/DbHelper.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installQtTranslations()
{
    // Chinese whatever the system's language: so is every text of the program
    const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    bool found = false;
    for (const char *catalog : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QLatin1String(catalog), folder)) {
            QCoreApplication::installTranslator(translator);
            found = true;
        } else {
            delete translator;
        }
    }
    return found;
}

void installChineseLocale()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

void installChinese()
{
    installQtTranslations();
    installChineseLocale();
}

int runProgram()
{
    if (!DbHelper::instance()->openDatabase())
        return 0;
    MainWindow window;
    window.show();
    return QApplication::exec();
}
