// Large pages for the heap while a large table is read.
//
// Reading a large document makes one small block per row, hundreds of
// megabytes of them, and on virtual machines the first touch of each 4 KiB
// page of fresh heap (a page fault) costs more than reading the row. While
// one of these is alive, the C library's heap grows in large steps, each
// ending on a 2 MiB boundary, and each new part of it is marked for 2 MiB
// pages, so that filling it takes one fault per 2 MiB. Only a hint to the
// system: where large pages or the calls are not available nothing
// changes. Asked to grow now, the heap takes its first step at
// construction, marked before anything is written to it, and the part of
// the heap below its first 2 MiB boundary is kept from the job. Large
// blocks are taken from it instead of mappings of their own while one is
// alive. Call Step() often (it is cheap when the heap has not grown); the
// C library's usual growth step, mapping threshold and trim threshold are
// restored when the last one is gone. One is used on one thread.
#pragma once

class LargePageHeap
{
public:
    // When the heap takes its first step: at the first growth after
    // construction (Later: the expected growth is only a bound, such as
    // the bytes left in a file, and a job may make far less), or at once
    // (Now: the job will make about that much, such as the rows of a text
    // of known size).
    enum class Growth { Later, Now };
    // Does nothing for an expected growth below two megabytes (Now) or
    // 16 MiB (Later).
    explicit LargePageHeap(long long expectedBytes, Growth growth = Growth::Later);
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
    void AlignNextGrowth();
    void SkipHead();

    LargePageHeap *m_outer = nullptr;
    // The blocks that keep the job off the heap below its first large page.
    void *m_head[4] = {};
    char *m_mark = nullptr;
    // The end of the heap when its next growth was last set.
    char *m_aligned = nullptr;
    int m_step = 0;
    bool m_active = false;
};
