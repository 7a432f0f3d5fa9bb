// Started by CTest as the batch program would be, with the batch program's
// loader of the GUI library and without that library among the ones it
// needs. The first argument says what the start must have done ("lean":
// nothing loaded yet; "loaded": loaded before main). Then it calls GUI
// functions through the loader, the first with floating-point arguments and
// a hidden return slot, and checks what they give. Exit code 0 when all
// holds; otherwise it names what did not.
#include "main/guilibrary.h"

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QKeySequence>
#include <QtGui/QTransform>

#include <cstdio>
#include <cstring>

#include <link.h>

namespace {

int g_failures = 0;

void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++g_failures;
    }
}

// True when the GUI library is mapped into this process.
bool guiMapped()
{
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libQt5Gui.so"))
                *static_cast<bool *>(data) = true;
            return 0;
        },
        &found);
    return found;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || (std::strcmp(argv[1], "lean") != 0 && std::strcmp(argv[1], "loaded") != 0)) {
        std::fprintf(stderr, "usage: guilibrary_probe lean|loaded [program arguments...]\n");
        return 2;
    }
    const bool loadedAtStart = std::strcmp(argv[1], "loaded") == 0;
    check(GuiLibrary::Loaded() == loadedAtStart, "the loader's state at start");
    check(guiMapped() == loadedAtStart, "the library mapped at start");

    // Six doubles in xmm0-5 and the object in rdi, through the binder when
    // the start was lean.
    const QTransform transform(1.5, 0.25, -2.0, 2.5, 10.0, 20.0);
    check(transform.m11() == 1.5 && transform.m12() == 0.25 && transform.m21() == -2.0 && transform.m22() == 2.5
              && transform.dx() == 10.0 && transform.dy() == 20.0,
          "QTransform made through the loader keeps its six values");
    check(GuiLibrary::Loaded() && guiMapped(), "the library loaded after the first call");

    QColor colour;
    colour.setNamedColor(QStringLiteral("#123456"));
    check(colour.red() == 0x12 && colour.green() == 0x34 && colour.blue() == 0x56, "a named colour");
    check(QColor(Qt::red) != QColor(Qt::blue), "colours compared");

    const QKeySequence keys(Qt::CTRL + Qt::Key_S);
    check(keys.toString(QKeySequence::PortableText) == QLatin1String("Ctrl+S"), "a key sequence as text");

    // An image returned by value (a hidden return slot), read by the
    // library's own reader.
    const QByteArray ppm("P3\n2 1\n255\n255 0 0 0 255 0\n");
    const QImage image = QImage::fromData(reinterpret_cast<const uchar *>(ppm.constData()), ppm.size(), "PPM");
    check(!image.isNull() && image.width() == 2 && image.height() == 1, "an image read from memory");
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    check(image.save(&written, "PPM") && written.data().startsWith("P6"), "an image written");

    if (g_failures == 0)
        std::printf("guilibrary_probe %s: all held\n", argv[1]);
    return g_failures;
}
