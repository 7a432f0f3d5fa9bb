// Large pages for the heap while a large table is read.
//
// Reading a large document makes one small block per row, hundreds of
// megabytes of them, and on virtual machines the first touch of each 4 KiB
// page of fresh heap (a page fault) costs more than reading the row. While
// one of these is alive, the C library's heap grows in large steps and each
// new part of it is marked for 2 MiB pages, so that filling it takes one
// fault per 2 MiB. Only a hint to the system: where large pages or the
// calls are not available nothing changes. While one is alive, blocks up
// to 32 MiB (the row list of a long table, a journal's lines) come from
// that heap too instead of mappings of their own on small pages. Call
// Step() often (it is cheap when the heap has not grown); the usual growth
// step and mapping threshold are restored on destruction. One is used on
// one thread.
#pragma once

class LargePageHeap
{
public:
    // Does nothing for an expected growth below a few megabytes.
    explicit LargePageHeap(long long expectedBytes);
    ~LargePageHeap();
    LargePageHeap(const LargePageHeap &) = delete;
    LargePageHeap &operator=(const LargePageHeap &) = delete;

    void Step();
    // Step() of the innermost one alive (on this thread), if any: for code
    // that fills the heap without knowing who asked for large pages.
    static void StepCurrent();
    // Marks the whole 2 MiB ranges of one large block (a text or byte
    // buffer about to be filled) for large pages; a hint as above.
    static void AdviseBlock(const void *begin, long long bytes);

private:
    LargePageHeap *m_outer = nullptr;
    char *m_mark = nullptr;
    bool m_active = false;
};
