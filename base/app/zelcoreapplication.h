// The application of a run without windows (the batch commands, and the
// tests that need no widget): a plain core application that counts every
// event delivery it makes (ConsegnaEventi), so that a document a task holds
// tells the task's own changes from what the events delivered meanwhile
// make (a timer that fires in a script engine's event round), as in the
// program with its windows (ZelApplication).
#pragma once

#include <QCoreApplication>

class ZelCoreApplication : public QCoreApplication
{
    Q_OBJECT
public:
    ZelCoreApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
