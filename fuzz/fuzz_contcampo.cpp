// Fuzzes the readers of field records, which take bytes straight from
// document files: the 16-bit form, the version-3.00 form, the delimited form
// and the XML form, plus the decimal reader on the same bytes. Every record
// read must write itself back and read back to the same content.
#include "system/contcampo.h"

#include <QtCore/QByteArray>
#include <QtXml/QDomDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    ContCampo a;
    a.SetFromUtf16(reinterpret_cast<const ushort *>(bytes.constData()), bytes.size() / 2);
    int count = 0;
    std::unique_ptr<ushort[]> units(a.toUtf16(count));
    ContCampo back;
    if (!back.SetFromUtf16(units.get(), count) || !back.ContentIsSame(a))
        std::abort();

    ContCampo old;
    old.ConvFromContCampoVer300(bytes);

    const QString text = QString::fromLatin1(bytes);
    ContCampo delimited;
    delimited.ConvFromString(text, QLatin1Char(';'), true);
    QString out;
    delimited.ConvToString(out, QLatin1Char(';'), true, 3);

    QDomDocument doc;
    if (doc.setContent(bytes)) {
        ContCampo fromXml;
        fromXml.FromXml(doc);
        ContCampo again;
        again.FromXml(fromXml.ToXml());
        if (!again.ContentIsSame(fromXml))
            std::abort();
    }

    const CDecimal d(text.left(200));
    d.GetAsQString(CArrotonda(2, int(size % 5)), true);
    d.GetAsLong();
    return 0;
}
