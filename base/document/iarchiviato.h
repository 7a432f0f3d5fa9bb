// IArchiviaTo: what the document layer needs of an export run (the driver
// itself lives with the converters, above this module). The converters'
// module installs the factory of the whole-document export at start-up
// (ToolMgr::Start); without it no export can be made and the export of a
// whole document fails.
#pragma once

#include <QString>

class ConvertTo_Parametri;
class QIODevice;
class ZelCartella;

class IArchiviaTo
{
public:
    // A whole-document export of the type, or null for a type no converter
    // writes; the caller owns it.
    using Factory = IArchiviaTo *(*)(ZelCartella *document, int tipo);

    virtual ~IArchiviaTo() = default;

    // The options of the run; owned by the driver.
    virtual ConvertTo_Parametri *Parametri() = 0;
    // The proposed file name beside the document and the document's headings.
    virtual void Parametri_GetValoriDefault() = 0;
    // The defaults, then the stored default composition of this export.
    virtual bool Parametri_SysKey_GetValue() = 0;
    // Writes the export into the open device as it is made. When false, what
    // it wrote is taken back if the device allows it (a buffer, a file);
    // other devices are left incomplete and must be discarded by the caller.
    virtual bool Archivia(QIODevice *device) = 0;
    // Why the last Archivia failed, as the converter or engine said it.
    virtual QString GetDettaglioErrore() const = 0;
    // True when the last Archivia failed because a file the export keeps on
    // its way (the tables of a file whose beginning lists them) could not
    // take its bytes: a full disk, not a refused export.
    virtual bool IsErroreScrittura() const { return false; }
    // What the system said of that file's failure; empty when unknown.
    virtual QString GetErroreScritturaTesto() const { return QString(); }

    static void SetFactory(Factory factory) { s_factory = factory; }
    static IArchiviaTo *Crea(ZelCartella *document, int tipo)
    {
        return s_factory ? s_factory(document, tipo) : nullptr;
    }

private:
    static inline Factory s_factory = nullptr;
};
