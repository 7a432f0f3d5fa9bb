// The group walker of the document readers. Every generation of the file
// format nests its records the same way (a group opener, its content one
// level deeper, the group ends at the first record at or above the opener's
// level), so the readers of the current file and of the second generation
// walk their groups through this one piece of code; only the record file and
// the way to step to its next record differ.
#pragma once

namespace LetturaGruppo {

// How a group reader dealt with one record of its content.
enum class Esito {
    Letto, // a data record (or one skipped): read the next record
    Gruppo, // a sub-group was read: its reader left the next record current
    Fine, // the end marker: stop here, successfully
    Errore // a sub-group failed
};

// Reads the content of the group whose opening record is current, handing
// each record at the group's content depth to the handler. Records deeper
// than that are skipped, unless `vietato` names the record's id as one that
// must never be skipped (the reader then fails); a record at the opener's
// level or above ends the group and stays current. `next` steps the file to
// its next record and answers false where the stream cannot go on.
// With `interni` false, a record that ends the group above its content but
// still below its opener fails the reader: the enclosing group would skip
// it, and what follows it at its depth, as deeper records.
template <typename File, typename Next, typename Handler, typename Vietato>
bool Contenuto(File &file, Next &&next, Handler &&handler, bool *fine, Vietato &&vietato, bool interni = true)
{
    const int openLevel = file.CurrentLevel();
    if (!next())
        return false;
    const int depth = file.CurrentLevel();
    if (depth <= openLevel)
        return true; // an empty group
    for (;;) {
        const int level = file.CurrentLevel();
        if (level < depth)
            return interni || level <= openLevel;
        if (level == depth) {
            switch (handler(file.CurrentId(), file.CurrentRecord())) {
            case Esito::Letto: break;
            case Esito::Gruppo: continue;
            case Esito::Fine:
                if (fine)
                    *fine = true;
                return true;
            case Esito::Errore: return false;
            }
        } else if (vietato(file.CurrentId())) {
            return false;
        }
        if (!next())
            return false;
    }
}

template <typename File, typename Next, typename Handler>
bool Contenuto(File &file, Next &&next, Handler &&handler, bool *fine = nullptr)
{
    return Contenuto(file, next, handler, fine, [](int) { return false; });
}

} // namespace LetturaGruppo
