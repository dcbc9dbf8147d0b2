// Fails a test program whose own code faulted where the system caught the fault: the system
// dispatches messages inside a handler that swallows an access violation in a window procedure,
// and the test would go on and pass. Linked into every test program (velmora_add_test).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {
struct cFault {
    DWORD code;
    void* address;
};
volatile LONG Faults = 0;
cFault FirstFault = {};

bool IsCrash(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_STACK_OVERFLOW:
        return true;
    }
    return false;
}

// Whether the address lies in the test program itself, which holds all of the tree's code: the
// system's own modules probe memory under handlers of theirs.
bool InThisProgram(void* address)
{
    HMODULE module = nullptr;
    return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              static_cast<LPCSTR>(address), &module) &&
           module == GetModuleHandleA(nullptr);
}

LONG CALLBACK NoteFault(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD* record = info->ExceptionRecord;
    if (IsCrash(record->ExceptionCode) && InThisProgram(record->ExceptionAddress) &&
        InterlockedIncrement(&Faults) == 1) {
        FirstFault.code = record->ExceptionCode;
        FirstFault.address = record->ExceptionAddress;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

// Names the test that was running at the first fault.
class cCrashReport : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        if (m_bTold || !InterlockedCompareExchange(&Faults, 0, 0)) return;
        m_bTold = true;
        printf("CrashWatch: fault 0x%08lx at %p in the program's code during %s.%s, caught by the system\n",
               (unsigned long)FirstFault.code, FirstFault.address, test.test_suite_name(), test.name());
    }

private:
    bool m_bTold = false;
};

// Fails the program as it ends.
class cCrashCheck : public ::testing::Environment {
public:
    void TearDown() override
    {
        EXPECT_EQ(0, InterlockedCompareExchange(&Faults, 0, 0))
            << "the program's code faulted (first: 0x" << std::hex << FirstFault.code << " at " << FirstFault.address
            << ") and the system caught it";
    }
};

struct cCrashWatch {
    cCrashWatch()
    {
        AddVectoredExceptionHandler(1, NoteFault);
        // gtest owns both once given.
        ::testing::UnitTest::GetInstance()->listeners().Append(new cCrashReport());
        ::testing::AddGlobalTestEnvironment(new cCrashCheck());
    }
};
cCrashWatch Watch;
}  // namespace
