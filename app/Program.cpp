#include "app/Program.h"

#include "app/MainWindow.h"
#include "db/DbHelper.h"

#include <QApplication>

int runProgram()
{
    if (!DbHelper::instance()->openDatabase())
        return 0;
    MainWindow window;
    window.show();
    return QApplication::exec();
}
