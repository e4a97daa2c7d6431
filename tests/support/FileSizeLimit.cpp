/*
 * Ignores SIGXFSZ before lowering the soft limit and restores it after raising the limit again, so
 * an oversized write fails with EFBIG throughout.
 */
#include "support/FileSizeLimit.h"

#ifdef Q_OS_UNIX
#include <csignal>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
}
#endif
