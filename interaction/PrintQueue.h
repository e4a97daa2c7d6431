#pragma once

#include <QString>

// What the print system says of a queue, asked on a connection of the
// program's own that gives up after a short wait. Qt's own printer look-ups
// ask on the client library's shared connection, which waits minutes on a
// service that takes the connection and never answers: ask this first.
class PrintQueue
{
public:
    enum class Service {
        None,      // nothing takes the connection: there is no print service
        Silent,    // no answer in time
        Answers,
    };

    // The service that CUPS_SERVER or the client configuration names, as Qt's.
    // An empty name asks only whether the service answers.
    static PrintQueue ask(const QString &printerName);

    Service service() const;
    // False when the service does not answer, or the queue refuses jobs
    // (cupsreject) or is stopped (cupsdisable): the print system then drops
    // or holds the job while Qt reports it sent. A queue the print system does
    // not describe is taken as accepting, so that printing is never held back
    // on a guess.
    bool takesJobs() const;
    // the service answered for the queue by its name
    bool describesQueue() const;
    bool isStopped() const;
    // what the print system says of the queue's state ("paper out"), if anything
    QString stateMessage() const;
    // the id of the queue's newest job, kept or done; 0 when it has none
    int newestJob() const;

private:
    Service answer = Service::None;
    bool described = false;
    bool accepting = true;
    bool stopped = false;
    QString message;
    int newest = 0;
};
