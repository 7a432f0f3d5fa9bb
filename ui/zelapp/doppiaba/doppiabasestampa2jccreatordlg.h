// The report creator of the enhanced balance sheet per groups as the
// windows use it: the creator of the books' layer with its options dialog
// (DlgDoppiabaseStampa_2JC) on the computed section tree.
#pragma once

#include "zelapp/doppiaba/doppiabasestampa2jccreator.h"

class DoppiaBaseStampa2JCCreatorDlg : public DoppiaBaseStampa2JCCreator
{
public:
    using DoppiaBaseStampa2JCCreator::DoppiaBaseStampa2JCCreator;

protected:
    bool EseguiDialogo(IPreferiti &list, const QString &name, QString &newName, IReportItem *root,
                       QWidget *parent) override;
};
