// The job and token of a decoder process, and what of them the system took.
#include "sound/vox/DecoderLimits.h"

#include <cstddef>
#include <cstring>

#include "sound/VoxPlayer.h"

namespace {
// Builds the job and the primary token that confine a decoder process, and reads back from a
// process which restrictions hold. DecoderJob returns the flags the system accepted but leaves
// kill-on-close off the job; SetDecoderJobLimits, given those flags, turns it on. The port made
// with the job is what JobPassedMemoryLimit empties. Refused limits do not stop the setup:
// ReadDecoderLimits asks the system itself, so they show as missing bits.
const DWORD kUiLimits = JOB_OBJECT_UILIMIT_DESKTOP | JOB_OBJECT_UILIMIT_DISPLAYSETTINGS |
                        JOB_OBJECT_UILIMIT_EXITWINDOWS | JOB_OBJECT_UILIMIT_GLOBALATOMS | JOB_OBJECT_UILIMIT_HANDLES |
                        JOB_OBJECT_UILIMIT_READCLIPBOARD | JOB_OBJECT_UILIMIT_SYSTEMPARAMETERS |
                        JOB_OBJECT_UILIMIT_WRITECLIPBOARD;

// Each call replaces the job's whole set of limits, so a flag left out is cleared. That is why
// callers pass the flags already accepted along with a new one. The process count and memory size
// take effect only under their own flags.
bool SetLimits(HANDLE job, DWORD flags, SIZE_T memory)
{
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits;
    memset(&limits, 0, sizeof(limits));
    limits.BasicLimitInformation.LimitFlags = flags;
    limits.BasicLimitInformation.ActiveProcessLimit = 1;
    limits.ProcessMemoryLimit = memory;
    return SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits)) != FALSE;
}

// The last sub-authority of the token's integrity label, -1 when it cannot be read.
long IntegrityOf(HANDLE token)
{
    // The system writes the SID behind the label in the same buffer, so the union adds room for
    // the longest SID while keeping the label's alignment.
    union {
        TOKEN_MANDATORY_LABEL label;
        BYTE bytes[sizeof(TOKEN_MANDATORY_LABEL) + SECURITY_MAX_SID_SIZE];
    } integrity;
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenIntegrityLevel, &integrity, sizeof(integrity), &size)) return -1;
    PSID sid = integrity.label.Label.Sid;
    if (!sid || !IsValidSid(sid) || *GetSidSubAuthorityCount(sid) == 0) return -1;
    // The zero count was ruled out above, so the index cannot wrap. A low label gives 4096, a
    // medium one 8192.
    return (long)*GetSidSubAuthority(sid, *GetSidSubAuthorityCount(sid) - 1U);
}

// Whether the token holds no privilege beyond passing through folders (which a token without
// privileges keeps).
bool HoldsNoPrivilege(HANDLE token)
{
    union {
        TOKEN_PRIVILEGES privileges;
        BYTE bytes[4096];
    } held;
    DWORD size = 0;
    LUID traverse;
    if (!GetTokenInformation(token, TokenPrivileges, &held, sizeof(held), &size) ||
        !LookupPrivilegeValueW(nullptr, L"SeChangeNotifyPrivilege", &traverse))
        return false;
    // With a 4-byte count and 12-byte entries, (4096 - 4) / 12 leaves room for 341 privileges.
    const DWORD fits = (DWORD)((sizeof(held) - offsetof(TOKEN_PRIVILEGES, Privileges)) / sizeof(LUID_AND_ATTRIBUTES));
    if (held.privileges.PrivilegeCount > fits) return false;
    for (DWORD i = 0; i < held.privileges.PrivilegeCount; i++) {
        // Attributes are not looked at, so a privilege that is present but disabled still counts
        // as held.
        const LUID& luid = held.privileges.Privileges[i].Luid;
        if (luid.LowPart != traverse.LowPart || luid.HighPart != traverse.HighPart) return false;
    }
    return true;
}
}  // namespace

// The caller owns the job and the port. A null port does not fail the job; it only means that
// passing the memory limit goes unreported.
HANDLE DecoderJob(SIZE_T memory, DWORD* flags, HANDLE* port)
{
    *flags = 0;
    *port = nullptr;
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job) return nullptr;
    // The job says when a process goes past its memory limit: the decoder that the system then
    // refuses memory fails as it may, and the reason is the memory's rather than a crash's.
    *port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT reports = {job, *port};
    if (*port && !SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &reports, sizeof(reports))) {
        CloseHandle(*port);
        *port = nullptr;
    }
    // Each limit the system takes is kept, whatever it refuses of the others.
    for (DWORD flag : {(DWORD)JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE, (DWORD)JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION,
                       (DWORD)JOB_OBJECT_LIMIT_ACTIVE_PROCESS, (DWORD)JOB_OBJECT_LIMIT_PROCESS_MEMORY})
        if (SetLimits(job, *flags | flag, memory)) *flags |= flag;
    // Puts the accepted limits back without kill-on-close, while *flags still names it. Until
    // SetDecoderJobLimits applies those flags, closing the last job handle ends no process.
    SetLimits(job, *flags & ~(DWORD)JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE, memory);
    JOBOBJECT_BASIC_UI_RESTRICTIONS ui = {kUiLimits};
    SetInformationJobObject(job, JobObjectBasicUIRestrictions, &ui, sizeof(ui));
    return job;
}

bool JobPassedMemoryLimit(HANDLE port)
{
    bool passed = false;
    DWORD message = 0;
    ULONG_PTR key = 0;
    LPOVERLAPPED detail = nullptr;
    // The zero timeout makes this a poll. It empties the queue, so a passed limit is reported by
    // one call and not again by the next: the caller has to keep a true answer.
    while (port && GetQueuedCompletionStatus(port, &message, &key, &detail, 0))
        if (message == JOB_OBJECT_MSG_PROCESS_MEMORY_LIMIT || message == JOB_OBJECT_MSG_JOB_MEMORY_LIMIT) passed = true;
    return passed;
}

// Both flags and memory must be given in full, since they replace what DecoderJob set.
void SetDecoderJobLimits(HANDLE job, DWORD flags, SIZE_T memory)
{
    if (job) SetLimits(job, flags, memory);
}

HANDLE DecoderToken()
{
    HANDLE own = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_ASSIGN_PRIMARY | TOKEN_ADJUST_DEFAULT,
                          &own))
        return nullptr;
    HANDLE token = nullptr;
    // If no restricted token can be made, a plain primary copy serves, with its privileges kept.
    // Access 0 asks for the same rights as the source handle, including the one needed to set the
    // label below.
    if (!CreateRestrictedToken(own, DISABLE_MAX_PRIVILEGE, 0, nullptr, 0, nullptr, 0, nullptr, &token) &&
        !DuplicateTokenEx(own, 0, nullptr, SecurityAnonymous, TokenPrimary, &token))
        token = nullptr;
    CloseHandle(own);
    if (!token) return nullptr;
    SID_IDENTIFIER_AUTHORITY authority = SECURITY_MANDATORY_LABEL_AUTHORITY;
    PSID low = nullptr;
    if (AllocateAndInitializeSid(&authority, 1, SECURITY_MANDATORY_LOW_RID, 0, 0, 0, 0, 0, 0, 0, &low)) {
        TOKEN_MANDATORY_LABEL label;
        label.Label.Attributes = SE_GROUP_INTEGRITY;
        label.Label.Sid = low;
        // A refusal leaves the token at its present integrity, and it is still returned.
        SetTokenInformation(token, TokenIntegrityLevel, &label, sizeof(label) + GetLengthSid(low));
        FreeSid(low);
    }
    return token;
}

int ReadDecoderLimits(HANDLE process, HANDLE job, bool atStart, SIZE_T memory)
{
    int held = 0;
    BOOL in = FALSE;
    if (job && IsProcessInJob(process, job, &in) && in) {
        // The caller's word on atStart counts only once the process is found in this job.
        held |= kVoxLimitJob | (atStart ? kVoxLimitJobAtStart : 0);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits;
        memset(&limits, 0, sizeof(limits));
        if (QueryInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof(limits), nullptr)) {
            const DWORD flags = limits.BasicLimitInformation.LimitFlags;
            // A limit needs both its flag and the expected value, as the value alone binds
            // nothing.
            if ((flags & JOB_OBJECT_LIMIT_ACTIVE_PROCESS) && limits.BasicLimitInformation.ActiveProcessLimit == 1)
                held |= kVoxLimitOneProcess;
            if ((flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) && limits.ProcessMemoryLimit == memory) held |= kVoxLimitMemory;
        }
        JOBOBJECT_BASIC_UI_RESTRICTIONS ui = {0};
        if (QueryInformationJobObject(job, JobObjectBasicUIRestrictions, &ui, sizeof(ui), nullptr) &&
            (ui.UIRestrictionsClass & kUiLimits) == kUiLimits)
            held |= kVoxLimitUi;
    }
    HANDLE token = nullptr;
    if (OpenProcessToken(process, TOKEN_QUERY, &token)) {
        const long integrity = IntegrityOf(token);
        // Excludes the -1 of an unreadable label, which would otherwise pass as low.
        if (integrity >= 0 && integrity <= SECURITY_MANDATORY_LOW_RID) held |= kVoxLimitLowIntegrity;
        if (HoldsNoPrivilege(token)) held |= kVoxLimitNoPrivileges;
        CloseHandle(token);
    }
    return held;
}
