#include "system/tipofileparsecver2.h"

TipoFileParsecVer2::TipoFileParsecVer2(const QString &path)
{
    if (!path.isEmpty())
        SetNomeFile(path);
}

void TipoFileParsecVer2::NotifyError()
{
    TipoFile::NotifyError();
    m_record = ContCampo();
    m_id = 0;
    m_depth = 0;
    m_length = 0;
}

bool TipoFileParsecVer2::ReadNextStru()
{
    if (!IsOpen())
        return false;
    for (;;) {
        m_record = ContCampo();
        qint16 id = 0, depth = 0, length = 0;
        if (!ReadInt16(id) || !ReadInt16(depth) || !ReadInt16(length)) {
            NotifyError();
            return false;
        }
        m_id = id;
        m_depth = depth;
        m_length = length;
        if (length < 0 || id < 0 || depth < 0) {
            NotifyError();
            return false;
        }
        if (length > 0) {
            // The length comes from the file. Being 16 bits it cannot ask for
            // more than 32 KB, so the read itself is the check: a payload cut
            // short by the end of the file (or by a file that shrank while
            // open) fails it, and the record is refused whole.
            QByteArray bytes;
            if (!ReadCStringA(bytes, length)) {
                NotifyError();
                return false;
            }
            if (m_complement)
                for (char &b : bytes)
                    b = static_cast<char>(~static_cast<unsigned char>(b));
            m_record.ConvFromContCampoVer300(bytes);
        }
        if (id == 900 || id == 901) {
            m_complement = id == 900;
            continue;
        }
        return true;
    }
}
