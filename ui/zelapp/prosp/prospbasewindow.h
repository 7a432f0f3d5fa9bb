// The document window of an accounting-report definition: the plain
// document window over the report table, with the help of its own topic.
#pragma once

#include "ui/docwindow/zeldatawindow.h"

class ContProsp1;

class ProspBaseWindow : public ZelDataWindow
{
    Q_OBJECT
public:
    ProspBaseWindow(ZelCartella *document, QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ProspBaseWindow() override;

    // The document's report-definition object; null without a document or
    // for a document of another type.
    ContProsp1 *GetProspetto() const;

public slots:
    void retranslateUi() override;
    // The current tab's own help first, else "externalreport::" and the
    // XML name of the current tab's table.
    bool OpenHelp() override;
};
