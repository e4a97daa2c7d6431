#pragma once

#include <QString>

// What the print system says of a queue before a job is sent to it.
namespace PrintQueue {
// False when the queue is set to refuse jobs (cupsreject): the print system
// then drops the job while Qt reports it sent. A queue the print system does
// not describe is taken as accepting, so that printing is never held back on
// a guess.
bool acceptsJobs(const QString &printerName);
}
