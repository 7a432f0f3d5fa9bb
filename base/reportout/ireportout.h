// IReportOut: what every report output offers. An output lays a report
// document out (or walks it) in WriteDoc, keeps the result in its own
// buffer and writes it on by its own calls (paint, save, clipboard). The
// outputs that cut pages relay the per-mille layout progress through
// LayoutProgressChanged; CancelTask asks a running WriteDoc to stop.
#pragma once

#include "base/reportview/layoutcontext.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Report {

class DocumentNode;
class ICssStyleSheet;

class IReportOut : public QObject
{
    Q_OBJECT

public:
    ~IReportOut() override = default;

    // The text of the last error; empty without error.
    virtual QString GetError() const = 0;
    // The messages of every layout so far, in order. Each keeps its
    // category, description and report row, but no view: the views of a
    // layout are gone, or go with the next one, while the messages stay.
    virtual QList<LayoutMsg> GetLayoutMessages() const = 0;
    virtual bool HasError() const = 0;
    // The style sheet may be null.
    virtual bool WriteDoc(const DocumentNode &document, const ICssStyleSheet *styleSheet) = 0;

public slots:
    virtual void CancelTask() = 0;

signals:
    void LayoutProgressChanged(long pos);

protected:
    explicit IReportOut(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace Report
