#include "interaction/PrintQueue.h"

#include <QByteArray>

#include <cups/cups.h>

namespace PrintQueue {

bool acceptsJobs(const QString &printerName)
{
    const QByteArray name = printerName.toLocal8Bit();
    // the server that CUPS_SERVER or the client configuration names, as Qt's own
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest)
        return true;
    const char *accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || qstrcmp(accepting, "false") != 0;
    cupsFreeDests(1, dest);
    return accepts;
}

}
