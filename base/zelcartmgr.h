// Owns every open document of the process. Windows and the message list
// ask it whether a stored document or table pointer still belongs to an
// open document before they follow it.
#pragma once

#include <QList>
#include <QObject>

class OpzioniCreaCartella;
class ZelCartella;
class ZelDataUnit;

class ZelCartMgr : public QObject
{
    Q_OBJECT

public:
    ZelCartMgr();
    ~ZelCartMgr() override;

    // Creates a document of the options' type with its application-type
    // object (GruppiApplicazioni::CreaZelAction) and lists it. A type the
    // program cannot open gives null and posts "Cannot open file:
    // incompatible type or version"; the new document is then discarded.
    ZelCartella *CreaZelCartella(const OpzioniCreaCartella &options);
    // Appends a document that is not listed yet; false when it is.
    bool AddZelCartella(ZelCartella *document);
    // Removes the document from the list and deletes it, whatever its
    // references; with `listaRecenti` its file name first goes to the top of
    // the recent-file list. False when it was not listed, or while one of
    // its scripts runs (the script's engine may belong to the document).
    bool DeleteZelCartella(ZelCartella *document, bool listaRecenti = true);
    // Whether the document is listed (compared by identity, never followed).
    bool isCartellaValid(const ZelCartella *document) const;
    // Whether a listed document holds the unit (compared by identity).
    bool isDataUnitValid(const ZelDataUnit *unit) const;
    int GetZelCartellaCount() const { return m_documents.size(); }
    // The n-th document counted from the most recently added; null past the end.
    ZelCartella *GetZelCartellaInSequenza(unsigned n) const;

private:
    QList<ZelCartella *> m_documents;
};
