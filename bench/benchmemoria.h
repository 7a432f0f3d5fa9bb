// Time and memory of a bench process, as the benches print them: CPU
// seconds, the process's peak resident memory, and the resident high-water
// mark that can be reset before a measured step (Linux 4.0 and later).
#pragma once

#include <QFile>

#include <sys/resource.h>

namespace BenchMemoria {

// The process's peak resident memory in megabytes.
inline double picco()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Resets the high-water mark of resident memory to the present size;
// false where that is not possible.
inline bool azzeraPicco()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// A memory line of the process's status ("VmHWM", "VmRSS") in megabytes;
// -1 when unknown.
inline double voceMemoria(const QByteArray &voce)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray chiave = voce + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(chiave))
            return line.mid(chiave.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// The high-water mark of resident memory (VmHWM) in megabytes; -1 when
// unknown.
inline double livelloMassimo()
{
    return voceMemoria("VmHWM");
}

// The resident memory of the process now (VmRSS) in megabytes; -1 when
// unknown.
inline double residente()
{
    return voceMemoria("VmRSS");
}

inline double secondiCpu()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace BenchMemoria
