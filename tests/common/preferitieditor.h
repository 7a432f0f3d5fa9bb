// A small parameter editor for the composition tests: a record of two
// fields (a title and a column count) with a settings dialog of one page,
// which adds the composition page and follows the editor contract through
// DlgPreferiti::EseguiDialogo. The dialog is modal: tests answer it with
// whenModal. It records its calls.
#pragma once

#include "base/document/iparametrieditor.h"
#include "base/document/ipreferiti.h"
#include "base/document/parametridlg.h"
#include "system/xmlserialiser.h"
#include "ui/compositions/dlgpreferiti.h"
#include "ui/pageddialogs/dlgtabbase.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QStringList>

namespace zt_preferitieditor {

// Carries a two-field parameter record from an editor into a modal settings dialog and back. The
// editor copies its record, lets the list load the named composition into the copy, and builds the
// dialog on that copy. The page holds a reference to the copy, fills its line edits from it when
// constructed and writes them back in LeggiDatiDialog. The editor's own record is replaced only
// when DlgPreferiti::EseguiDialogo returns true.
struct ParamProva : public ParametriDlgXML
{
    QString titolo;
    QString colonne;

    ParamProva() { ParamProva::InitValues(); }
    void InitValues() override
    {
        ParametriDlgXML::InitValues();
        titolo = QStringLiteral("Balance");
        colonne = QStringLiteral("2");
    }
    void FromXml(const QDomNode &node) override
    {
        ParametriDlgXML::FromXml(node);
        const QDomNode from = XmlSerialiser::ChildOrSelf(node, QLatin1String(XML_NAME));
        XmlSerialiser::XmlToQString(from, QStringLiteral("titolo"), titolo);
        XmlSerialiser::XmlToQString(from, QStringLiteral("colonne"), colonne);
    }
    QDomNode ToXml() const override
    {
        // The fields are added to the element the base class builds. Their tag names must match
        // those read in FromXml, or a saved value would not be found again.
        QDomNode element = ParametriDlgXML::ToXml();
        XmlSerialiser::StringToXml(QStringLiteral("titolo"), titolo, element);
        XmlSerialiser::StringToXml(QStringLiteral("colonne"), colonne, element);
        return element;
    }
};

class PaginaProva : public TabWidgetBase
{
public:
    PaginaProva(ParamProva &record, QWidget *parent = nullptr)
        : TabWidgetBase(parent)
        , m_record(record)
    {
        setObjectName(QStringLiteral("PaginaProva"));
        setWindowTitle(QStringLiteral("Layout"));
        auto *form = new QFormLayout(this);
        titolo = new QLineEdit(this);
        titolo->setObjectName(QStringLiteral("titolo"));
        colonne = new QLineEdit(this);
        colonne->setObjectName(QStringLiteral("colonne"));
        form->addRow(QStringLiteral("Title"), titolo);
        form->addRow(QStringLiteral("Columns"), colonne);
        // Has to come after both line edits are created, since it writes to them through their
        // pointers.
        AggiornaDatiDialog();
    }
    QLineEdit *titolo = nullptr;
    QLineEdit *colonne = nullptr;

public slots:
    void AggiornaDatiDialog() override
    {
        titolo->setText(m_record.titolo);
        colonne->setText(m_record.colonne);
    }
    // Copies the texts unchecked and accepts whatever was typed, so a column count of "abc"
    // reaches the record as it is.
    bool LeggiDatiDialog() override
    {
        m_record.titolo = titolo->text();
        m_record.colonne = colonne->text();
        return true;
    }

private:
    // A reference, not a copy: the record must outlive the page.
    ParamProva &m_record;
};

class DlgProva : public DlgTabBase
{
public:
    DlgProva(ParamProva &record, QWidget *parent = nullptr)
        : DlgTabBase(parent)
    {
        setObjectName(QStringLiteral("DlgProva"));
        pagina = new PaginaProva(record);
        addTab(pagina);
        SetTitoloPreferito(QString());
    }
    QString GetDlgTitle() const override { return QStringLiteral("Balance sheet"); }
    PaginaProva *pagina = nullptr;
};

class EditorProva : public IParametriEditor
{
public:
    ParamProva record;
    QStringList calls;

    ParametriDlgXML *paramDlgXml() override { return &record; }
    bool ModificaPreferito(IPreferiti &list, QString &name, QWidget *parent) override
    {
        // Noted before the dialog runs, with the name as passed in, so a cancelled edit is
        // recorded too.
        calls << QStringLiteral("edit ") + name;
        ParamProva working = record;
        // Must precede the dialog's construction, because the page reads the record into its
        // fields there.
        list.GetParametriPreferito(name, working);
        DlgProva dialog(working, parent);
        if (!DlgPreferiti::EseguiDialogo(dialog, dialog, list, name, working))
            return false;
        record = working;
        return true;
    }
};

// An editor without a record.
class EditorVuoto : public IParametriEditor
{
};

} // namespace zt_preferitieditor
