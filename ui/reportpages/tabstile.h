// The page that chooses the style of a printed statement and edits the
// style's border, colour, font-family and alignment properties. Property
// values change in the style at once, when their dialog is accepted or
// "&Default" is pressed; the dialog's own OK or Cancel on the record
// decides whether they survive. The chosen style, "&Ignore line
// formatting", the external style file and the style's options (500) and
// inline style (700) texts are written back only on acceptance; the last
// three have no visible editor and pass through unchanged.
#pragma once

#include "base/common/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QColor>

class DatiStileReport;
class ParamStyle;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StyleBuilder;

class TabStile : public TabWidgetBase
{
    Q_OBJECT
public:
    TabStile(DatiStileReport &stile, const QString &nomeFile, QWidget *parent = nullptr);

    enum { PARAM_OPZIONI = 500, PARAM_INLINE = 700 };

    QLabel *stileLabel = nullptr;
    QComboBox *stileComboBox = nullptr;
    QLabel *proprietaLabel = nullptr;
    QComboBox *proprietaComboBox = nullptr;
    QLabel *proprietaValoreLabel = nullptr;
    QLineEdit *proprietaValoreLineEdit = nullptr;
    QLabel *coloreLabel = nullptr;
    QPushButton *cambiaProprietaPushButton = nullptr;
    QPushButton *ripristinaProprietaPushButton = nullptr;
    QCheckBox *noFormattazioneLineeCheckBox = nullptr;
    QLineEdit *stileEsternoLineEdit = nullptr;
    QPlainTextEdit *stileInlinePlainTextEdit = nullptr;
    QLineEdit *opzioniLineEdit = nullptr;

    StyleBuilder *stileCorrente() const { return m_stile; }
    ParamStyle *proprietaCorrente() const { return m_proprieta; }

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void CmButton_CambiaProprieta();
    void CmButton_RipristinaProprieta();
    void EvSelChange_ListaStili();
    void EvSelChange_ListaProprieta();

protected:
    // The choice among a fixed list of values; the tests replace it. True
    // and the chosen key on OK.
    virtual bool ScegliValore(const QString &label, const ListaContCampo &list, QString &key);
    // The colour dialog; an invalid colour on cancel.
    virtual QColor ScegliColore(const QColor &current);

private:
    void CreaListaParametri();
    void CreaListaStili();
    void CreaListaProprieta();
    void ReloadDopoCambioStile();
    void ReloadDopoCambioProprieta();
    const ListaContCampo *listaPerTipo(int type) const;
    void mostraColore(const QColor &color, const QString &text);

    DatiStileReport &m_record;
    QString m_nomeFile;
    ListaContCampo m_listaProprieta;
    ListaContCampo m_listaStili;
    ListaContCampo m_listaBordi;
    ListaContCampo m_listaFont;
    ListaContCampo m_listaAllineamenti;
    StyleBuilder *m_stile = nullptr;
    ParamStyle *m_proprieta = nullptr;
    QColor m_colore = Qt::transparent;
};
