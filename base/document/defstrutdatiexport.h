// The parameters of a delimited-text import or export of table rows: the
// file (or the clipboard), its kind and encoding, which rows and columns,
// whether the first line holds the column names, and, for an import, the
// separator used and the map from text positions to table fields.
#pragma once

#include "base/document/parametridlg.h"
#include "system/contcampo.h"

#include <QChar>
#include <QString>

class DefStrutDatiExport : public ParametriDlgCC
{
public:
    // File kinds: 1 text (tab), 2 "Ascii" (','), 3 "Csv" (the locale's list
    // separator).
    enum FileKind { KindText = 1, KindAscii = 2, KindCsv = 3 };

    DefStrutDatiExport() = default;
    DefStrutDatiExport(const DefStrutDatiExport &) = default;
    DefStrutDatiExport &operator=(const DefStrutDatiExport &) = default;
    ~DefStrutDatiExport() override = default;

    // cmd_p1 is the file name; letter A/a of cmd_op sets/clears completing
    // the rows. Nothing else is read from the options.
    void ConvertFrom_Map(const QMap<QString, QString> &options) override;
    void ConvertFrom_ContCampo(const ContCampo &record, int base) override;
    void ConvertTo_ContCampo(ContCampo &record, int base) const override;

    // 2 gives ',', 3 the locale's list separator (';' before the locale is
    // set up), anything else a tab.
    static QChar GetCharSeparator(int fileKind);
    // The file type of file dialogs for a kind (0 for an unknown kind).
    static int GetFileType(int fileKind);

    QString fileName;
    qint32 fileKind = KindText;
    bool fromClipboard = false;
    bool utf8 = true;
    bool selectionOnly = false;
    bool visibleColumnsOnly = true;
    bool headerLine = true;
    bool completeRows = false;
    QChar separator = QLatin1Char('\t');
    ContCampo fieldMap;
    bool openAfterExport = false;
};
