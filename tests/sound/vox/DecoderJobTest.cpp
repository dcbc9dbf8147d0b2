// The job of a decoder process reports to a port of its own: a report that a process went past
// the job's memory limit (the system then refuses it the memory, and the decoder fails as it may)
// is read as the memory's reason, and the other reports are not.
#include <gtest/gtest.h>

#include "sound/vox/DecoderLimits.h"

TEST(DecoderJob, AReportOfTheMemoryLimitIsTheMemorysReason)
{
    DWORD flags = 0;
    HANDLE port = nullptr;
    HANDLE job = DecoderJob((SIZE_T)64 << 20, &flags, &port);
    ASSERT_NE(nullptr, job);
    ASSERT_NE(nullptr, port) << "the job takes no port";
    EXPECT_FALSE(JobPassedMemoryLimit(port));
    // The reports the system makes, as it makes them: the message, the job's key, the process id.
    const struct {
        DWORD message;
        bool memory;
    } cases[] = {
        {JOB_OBJECT_MSG_NEW_PROCESS, false},
        {JOB_OBJECT_MSG_EXIT_PROCESS, false},
        {JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS, false},
        {JOB_OBJECT_MSG_PROCESS_MEMORY_LIMIT, true},
        {JOB_OBJECT_MSG_JOB_MEMORY_LIMIT, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ASSERT_TRUE(PostQueuedCompletionStatus(port, c.message, (ULONG_PTR)job,
                                               reinterpret_cast<LPOVERLAPPED>((ULONG_PTR)GetCurrentProcessId())));
        EXPECT_EQ(c.memory, JobPassedMemoryLimit(port));
        // Each report is read once.
        EXPECT_FALSE(JobPassedMemoryLimit(port));
    }
    // Among others, waiting together.
    for (DWORD message : {(DWORD)JOB_OBJECT_MSG_NEW_PROCESS, (DWORD)JOB_OBJECT_MSG_PROCESS_MEMORY_LIMIT,
                          (DWORD)JOB_OBJECT_MSG_EXIT_PROCESS})
        ASSERT_TRUE(PostQueuedCompletionStatus(port, message, (ULONG_PTR)job, nullptr));
    EXPECT_TRUE(JobPassedMemoryLimit(port));
    EXPECT_FALSE(JobPassedMemoryLimit(nullptr));
    CloseHandle(port);
    CloseHandle(job);
}
