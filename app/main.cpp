/*
 * Creates the application object first, which the translators need, then starts the program.
 */
#include "app/Program.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    installChinese();
    return runProgram();
}
