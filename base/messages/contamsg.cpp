#include "base/messages/contamsg.h"

#include <QtGlobal>

namespace {

struct Entry
{
    int id;
    const char *source;
    const char *comment;
    const char *key;
};

const Entry kContaMsgEntries[] = {
    {38, QT_TRANSLATE_NOOP("ContaMsg", "This group already exists"), nullptr, "errGruppoDoppio"},
};

} // namespace

ContaMsg::ContaMsg(TextId id, int count)
    : TextDef("ContaMsg", count)
{
    for (const Entry &e : kContaMsgEntries) {
        if (e.id == static_cast<int>(id)) {
            set(e.source, e.comment, e.key);
            return;
        }
    }
}
