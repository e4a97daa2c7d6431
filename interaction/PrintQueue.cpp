#include "interaction/PrintQueue.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <cups/cups.h>

namespace {
// how long the print service may take, the connection and every request together
constexpr int answerLimitMs = 2000;
// a read waits in steps this long, as long as the limit allows
constexpr double waitStepSeconds = 0.1;

int keepWaiting(http_t *, void *deadline)
{
    return !static_cast<const QDeadlineTimer *>(deadline)->hasExpired();
}

bool failed(ipp_t *response)
{
    return ippGetStatusCode(response) > IPP_STATUS_OK_EVENTS_COMPLETE;
}

// the queue's state, or with no name the default queue, which tells only
// that the service answers
ipp_t *stateRequest(const QByteArray &name)
{
    if (name.isEmpty())
        return ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", name.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wanted[] = {"printer-state", "printer-state-message",
                                         "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  int(sizeof wanted / sizeof *wanted), nullptr, wanted);
    return request;
}

// the id of the queue's newest job, kept or done; 0 when it has none, -1
// when the service does not tell
int newestJobOf(http_t *http, const QByteArray &name)
{
    cups_job_t *jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
    if (count < 0)
        return -1;
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = qMax(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}
}

PrintQueue PrintQueue::ask(const QString &printerName)
{
    PrintQueue queue;
    QDeadlineTimer deadline(answerLimitMs);
    http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                answerLimitMs, nullptr);
    // Refused or closed at once: nothing that serves listens there. Given up
    // on after waiting: the service is there but silent.
    const auto unanswered = [&] {
        return deadline.remainingTime() < answerLimitMs / 2 ? Service::Silent : Service::None;
    };
    if (!http) {
        queue.answer = unanswered();
        return queue;
    }
    httpSetTimeout(http, waitStepSeconds, keepWaiting, &deadline);

    const QByteArray name = printerName.toUtf8();
    ipp_t *response = cupsDoRequest(http, stateRequest(name), "/");
    if (!response) {
        queue.answer = unanswered();
        httpClose(http);
        return queue;
    }
    queue.answer = Service::Answers;
    queue.described = !name.isEmpty() && !failed(response);
    if (queue.described) {
        ipp_attribute_t *attribute =
            ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        queue.accepting = !attribute || ippGetBoolean(attribute, 0);
        attribute = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
        queue.stopped = attribute && ippGetInteger(attribute, 0) == IPP_PSTATE_STOPPED;
        attribute = ippFindAttribute(response, "printer-state-message", IPP_TAG_ZERO);
        if (attribute)
            queue.message = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
    }
    ippDelete(response);

    if (queue.described) {
        const int newest = newestJobOf(http, name);
        if (newest < 0 && deadline.hasExpired())
            queue.answer = Service::Silent;
        queue.newest = qMax(newest, 0);
    }
    httpClose(http);
    return queue;
}

PrintQueue::Service PrintQueue::service() const
{
    return answer;
}

bool PrintQueue::takesJobs() const
{
    return answer != Service::Silent && accepting && !stopped;
}

bool PrintQueue::describesQueue() const
{
    return described;
}

bool PrintQueue::isStopped() const
{
    return stopped;
}

QString PrintQueue::stateMessage() const
{
    return message;
}

int PrintQueue::newestJob() const
{
    return newest;
}
