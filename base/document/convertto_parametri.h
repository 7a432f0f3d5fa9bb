// The options of an export of a table or of a whole document: which file to
// write, which headings, which parts of a table and how each converter
// shapes its output. A record is made for one export kind, filled with that
// kind's defaults, then changed by a dialog, a stored composition (its XML
// form) or the command line (ConvertFrom_Map).
#pragma once

#include "base/document/parametridlg.h"

#include <QString>

class ZelCartella;
class LangModule;

class ConvertTo_Parametri : public ParametriDlgXML
{
public:
    static const char *const XML_NAME; // "ArchiviaOpzioni"

    enum TipoConversione { Nessuna = 0, Html = 1, Xml = 2, Excel = 3, Pdf = 5, Txt = 6, Ods = 7 };

    // The defaults, then the changes of the export kind.
    explicit ConvertTo_Parametri(int tipo = Nessuna);
    ConvertTo_Parametri(const ConvertTo_Parametri &) = default;
    ConvertTo_Parametri &operator=(const ConvertTo_Parametri &) = default;
    ~ConvertTo_Parametri() override = default;

    // "html" 1, "xml" 2, "excel" 3, "pdf" 5; any other word 0. The word is
    // compared exactly.
    static int GetTipoDaStringa(const QString &word);

    // csFileName, resolved against the document's folder when a document
    // is given (an absolute name comes back unchanged).
    QString GetFullFileName(const ZelCartella *document) const;

    // "cmd_p1", "export_ss" and the letter flags of the export_* keys.
    void ConvertFrom_Map(const QMap<QString, QString> &options) override;
    // Reads the "ArchiviaOpzioni" child of node, or node itself; a missing
    // key leaves its field as it is.
    void FromXml(const QDomNode &node) override;
    QDomNode ToXml() const override;

    int tipo = Nessuna;
    bool conCharsetUtf8 = true;
    QString csFileName;
    // Not owned; null means the program's language.
    const LangModule *lingua = nullptr;
    bool soloSelezione = false;
    bool selezioneColonne = false;
    qint64 primaRiga = -1;
    qint64 primaColonna = -1;
    qint64 ultimaRiga = -1;
    qint64 ultimaColonna = -1;
    bool conTableBorder = true;
    bool conTitoliColonne = true;
    bool intestazioniScritte = false;
    bool conSaltoPagina = false;
    bool conIndiceTabelle = false;
    bool shellExecute = true;
    QString titolo;
    QString csIntestazione1;
    QString csIntestazione2;
    QString csIntestazione3;
    bool useStyleSheet = true;
    bool useInternalStyleSheet = true;
    bool embedStyleSheet = false;
    QString csFileNameStyleSheet;
    int maxNrPeriodi = 36;
    bool includiFieldList = false;
    bool includiViewList = false;
    bool senzaDefinizioni = false;
    bool includiFileInfo = true;
    bool includiStyleList = true;
    bool soloColonneVisibili = true;
    bool esportaComeDati = false;
    bool creaNomiCelle = false;
    bool creaNomiTabelle = true;
    bool usaNomiXML = true;
    bool proteggiTabelle = true;
    QString formatoPagina = QStringLiteral("A4");
    bool numerazionePagineProgressiva = true;
    bool conNumeroPagina = true;
    bool conData = true;
    bool conCopertina = true;
    bool conSegnalibri = true;
    bool uscitaReport = false;
    bool includiStat = true;
    bool ricalcolaTutto = true;
};
