#include "main/guilibrary.h"

#include "main/guifunctions.h"

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <dlfcn.h>

// Each function of the list is a jump through a slot of its own. A slot
// first holds the address of a small piece that names the slot and goes to
// the binder, which loads the library, fills every slot with the real
// function and jumps to the one called, its arguments untouched (every
// register that may carry one is kept across the binder). From then on a
// call costs one indirect jump.
//
// The pieces are x86-64 machine code; elsewhere, and in a program that
// links the library itself, there are none and the linker takes the
// functions from the library, loaded at start as usual.
#if defined(__x86_64__) && defined(__linux__) && defined(__ELF__) && !defined(ZEL_GUI_LINKED)
#define ZEL_GUI_ON_DEMAND 1
#endif

namespace {

std::atomic<bool> g_loaded{false};

#ifdef ZEL_GUI_ON_DEMAND

#define ZEL_GUI_NAME(name) #name,
const char *const kNames[] = {ZEL_GUI_FUNCTIONS(ZEL_GUI_NAME)};
#undef ZEL_GUI_NAME
constexpr std::size_t kCount = sizeof(kNames) / sizeof(kNames[0]);

#endif

} // namespace

#ifdef ZEL_GUI_ON_DEMAND

extern "C" {
// The slots, in the order of the list (laid out by the assembly below).
__attribute__((visibility("hidden"))) extern void *zel_gui_slots[];
__attribute__((visibility("hidden"))) void *zel_gui_bind(void **slot);
}

// For each function: the function itself (a jump through its slot), its
// slot, and the piece the slot holds until the library is loaded.
#define ZEL_GUI_STUB(name)                                                                                             \
    ".globl " #name "\n"                                                                                               \
    ".type " #name ", @function\n" #name ":\n"                                                                         \
    "    jmp *zel_gui_slot_" #name "(%rip)\n"                                                                          \
    ".size " #name ", .-" #name "\n"                                                                                   \
    "zel_gui_first_" #name ":\n"                                                                                       \
    "    leaq zel_gui_slot_" #name "(%rip), %r11\n"                                                                    \
    "    jmp zel_gui_binder\n"                                                                                         \
    ".pushsection .data.rel.local, \"aw\"\n"                                                                           \
    "zel_gui_slot_" #name ":\n"                                                                                        \
    "    .quad zel_gui_first_" #name "\n"                                                                              \
    ".popsection\n"

// The binder: called with the slot in r11 and the caller's arguments in
// place. It keeps the integer argument registers (and rax, the count of
// vector registers of a variadic call, and r10) and xmm0-7, asks
// zel_gui_bind for the function, puts everything back and jumps to it; the
// caller's return address is still on top of the stack. The stack is
// 16-byte aligned at the call, as the ABI wants.
asm(".text\n"
    ".pushsection .data.rel.local, \"aw\"\n"
    ".balign 8\n"
    ".globl zel_gui_slots\n"
    ".hidden zel_gui_slots\n"
    "zel_gui_slots:\n"
    ".popsection\n"
    ".balign 16\n"
    "zel_gui_binder:\n"
    "    pushq %rbp\n"
    "    movq %rsp, %rbp\n"
    "    pushq %rdi\n"
    "    pushq %rsi\n"
    "    pushq %rdx\n"
    "    pushq %rcx\n"
    "    pushq %r8\n"
    "    pushq %r9\n"
    "    pushq %rax\n"
    "    pushq %r10\n"
    "    subq $128, %rsp\n"
    "    movdqu %xmm0, 0(%rsp)\n"
    "    movdqu %xmm1, 16(%rsp)\n"
    "    movdqu %xmm2, 32(%rsp)\n"
    "    movdqu %xmm3, 48(%rsp)\n"
    "    movdqu %xmm4, 64(%rsp)\n"
    "    movdqu %xmm5, 80(%rsp)\n"
    "    movdqu %xmm6, 96(%rsp)\n"
    "    movdqu %xmm7, 112(%rsp)\n"
    "    movq %r11, %rdi\n"
    "    call zel_gui_bind\n"
    "    movq %rax, %r11\n"
    "    movdqu 0(%rsp), %xmm0\n"
    "    movdqu 16(%rsp), %xmm1\n"
    "    movdqu 32(%rsp), %xmm2\n"
    "    movdqu 48(%rsp), %xmm3\n"
    "    movdqu 64(%rsp), %xmm4\n"
    "    movdqu 80(%rsp), %xmm5\n"
    "    movdqu 96(%rsp), %xmm6\n"
    "    movdqu 112(%rsp), %xmm7\n"
    "    addq $128, %rsp\n"
    "    popq %r10\n"
    "    popq %rax\n"
    "    popq %r9\n"
    "    popq %r8\n"
    "    popq %rcx\n"
    "    popq %rdx\n"
    "    popq %rsi\n"
    "    popq %rdi\n"
    "    popq %rbp\n"
    "    jmp *%r11\n" ZEL_GUI_FUNCTIONS(ZEL_GUI_STUB));
#undef ZEL_GUI_STUB

namespace {

std::mutex g_binding;

// Loads the library and fills every slot; the program cannot go on without
// a function it calls, so a failure ends it with the loader's message.
void bindAll()
{
    std::lock_guard<std::mutex> lock(g_binding);
    if (g_loaded.load(std::memory_order_acquire))
        return;
    void *library = dlopen("libQt5Gui.so.5", RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        std::fprintf(stderr, "zelmar: cannot load the GUI library: %s\n", dlerror());
        std::abort();
    }
    for (std::size_t i = 0; i < kCount; ++i) {
        void *function = dlvsym(library, kNames[i], "Qt_5");
        if (!function)
            function = dlsym(library, kNames[i]);
        if (!function) {
            std::fprintf(stderr, "zelmar: the GUI library has no %s\n", kNames[i]);
            std::abort();
        }
        __atomic_store_n(&zel_gui_slots[i], function, __ATOMIC_RELEASE);
    }
    g_loaded.store(true, std::memory_order_release);
}

} // namespace

void *zel_gui_bind(void **slot)
{
    bindAll();
    return __atomic_load_n(slot, __ATOMIC_ACQUIRE);
}

#endif // ZEL_GUI_ON_DEMAND

namespace GuiLibrary {

bool Loaded()
{
#ifdef ZEL_GUI_ON_DEMAND
    return g_loaded.load(std::memory_order_acquire);
#else
    return true;
#endif
}

void Load()
{
#ifdef ZEL_GUI_ON_DEMAND
    bindAll();
#endif
}

namespace {

    bool isSpace(char c)
    {
        return c == ' ' || (c >= '\t' && c <= '\r');
    }

    bool ascii(const char *begin, const char *end)
    {
        for (const char *p = begin; p < end; ++p)
            if (static_cast<unsigned char>(*p) >= 0x80)
                return false;
        return true;
    }

    bool sameName(const char *begin, const char *end, const char *name)
    {
        const std::size_t length = std::strlen(name);
        if (std::size_t(end - begin) != length)
            return false;
        for (std::size_t i = 0; i < length; ++i) {
            char c = begin[i];
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            if (c != name[i])
                return false;
        }
        return true;
    }

} // namespace

bool StartsWithout(int argc, char **argv)
{
    // The last value given of each, as the parser keeps them.
    const char *command = nullptr;
    const char *commandEnd = nullptr;
    bool exitAfter = false;
    for (int i = 1; i < argc; ++i) {
        const char *raw = argv[i];
        if (!raw || raw[0] != '-')
            continue; // a file name
        const char *begin = raw;
        const char *end = raw + std::strlen(raw);
        while (end > begin && isSpace(end[-1]))
            --end;
        ++begin; // the one dash the parser takes off
        const char *eq = begin;
        while (eq < end && *eq != '=')
            ++eq;
        // A name the parser might lower-case into one of the two (a
        // non-ASCII capital) is not read here: the run loads the library.
        if (!ascii(begin, eq))
            return false;
        const bool isCommand = sameName(begin, eq, "cmd");
        const bool isExit = sameName(begin, eq, "cmd_exit");
        if (!isCommand && !isExit)
            continue;
        const char *value = eq < end ? eq + 1 : end;
        // The parser trims blanks of every kind off the end; only ASCII
        // values are read the same here.
        if (!ascii(value, end))
            return false;
        if (isCommand) {
            command = value;
            commandEnd = end;
        } else {
            exitAfter = end - value == 1 && *value == '1';
        }
    }
    if (!exitAfter)
        return true; // handed to the desktop program, or refused
    if (!command)
        return false;
    const std::size_t length = std::size_t(commandEnd - command);
    for (const char *lean : {"get_cell", "get_line", "get_tableinfo", "import"})
        if (std::strlen(lean) == length && std::memcmp(lean, command, length) == 0)
            return true;
    return false;
}

} // namespace GuiLibrary

#ifdef ZEL_GUI_ON_DEMAND
namespace {

// Before any of the program's own start-up code: a run that is not lean
// gets the library as early as a linked one would be.
__attribute__((constructor(101))) void loadUnlessLean(int argc, char **argv, char **)
{
    if (!GuiLibrary::StartsWithout(argc, argv))
        GuiLibrary::Load();
}

} // namespace
#endif
