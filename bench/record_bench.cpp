// Record-file throughput: 100,000 records of mixed fields and strings saved and loaded as one
// vector file, each figure beside its floor measured in the same run: the save (a safe save:
// a new file beside the target that then moves over it) beside the plain write and the plain
// write through a new file and a move over the existing file; the load into a new vector beside the plain read and
// the first touch of the memory the records take; the load over the vector that holds them
// beside the plain read and a copy of the records' bytes. Best of the rounds (the argument,
// default 3); the ratios are from this run.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/RecordFile.h"
#include "bench/BenchClock.h"
#include "bench/PlainIO.h"

namespace {
class cBenchRecord : public cRecord {
public:
    cBenchRecord() { RegisterFields(kCurrentDataVersion); Init(); }
    cBenchRecord(const cBenchRecord& o) : cRecord(o) { RegisterFields(DataVersion); Copy(o); }
    cBenchRecord& operator=(const cBenchRecord& o) { cRecord::operator=(o); Copy(o); return *this; }
    void Init() { Clear(); }
    void RegisterFields(int) override
    {
        ClearFields();
        AddByte(&m_cKind);
        AddShort(&m_sGraphic);
        AddInt(&m_nId);
        AddInt(m_nParams, 8);
        AddDouble(&m_dSpeed);
        AddStr(&m_strName);
        AddStr(&m_strNote);
    }
    int8_t m_cKind;
    int16_t m_sGraphic;
    int32_t m_nId;
    int32_t m_nParams[8];
    double m_dSpeed;
    cStr m_strName;
    cStr m_strNote;
};

double SaveSeconds(cVec<cBenchRecord>& records, const char* path)
{
    const double t = Now();
    return SaveVectorFile(records, path) ? Now() - t : -1;
}

double LoadSeconds(cVec<cBenchRecord>& into, const char* path, int count)
{
    const double t = Now();
    return LoadVectorFile(into, path) && into.Size() == count ? Now() - t : -1;
}
}  // namespace

int main(int argc, char** argv)
{
    const int kRecords = 100000;
    const int rounds = argc > 1 ? atoi(argv[1]) : 3;
    if (rounds < 1) {
        printf("record_bench [ROUNDS]\n");
        return 1;
    }
    const char* path = "record_bench.dat";
    const char* rawPath = "record_bench.raw";
    const char* tempPath = "record_bench.~raw.tmp";

    cVec<cBenchRecord> records((size_t)kRecords);
    for (int i = 0; i < kRecords; i++) {
        cBenchRecord& r = records[(size_t)i];
        r.m_cKind = (int8_t)(i % 7);
        r.m_sGraphic = (int16_t)i;
        r.m_nId = i;
        for (int k = 0; k < 8; k++) r.m_nParams[k] = i * k;
        r.m_dSpeed = i * 0.5;
        r.m_strName.Format("キャラ%05d", i);
        if (i % 3 == 0) r.m_strNote = "説明文のある記録";
    }
    // The vector's own memory; the longer notes add a small block each on the heap.
    const int64_t recordBytes = (int64_t)kRecords * (int64_t)sizeof(cBenchRecord);
    std::vector<char> copyFrom((size_t)recordBytes, 1), copyTo((size_t)recordBytes, 0);
    std::vector<char> fileBytes, readInto;

    cBest save, loadNew, loadOver, write, safeWrite, read, touch, copy;
    for (int round = 0; round < rounds; round++) {
        const double s = SaveSeconds(records, path);
        cVec<cBenchRecord> back;
        const double ln = LoadSeconds(back, path, kRecords);
        const double lo = LoadSeconds(records, path, kRecords);
        if (s < 0 || ln < 0 || lo < 0) {
            printf("save or load failed\n");
            return 1;
        }
        save.Add(s);
        loadNew.Add(ln);
        loadOver.Add(lo);

        if (fileBytes.empty()) {
            fileBytes.assign((size_t)FileSize(path), 0);
            readInto.assign(fileBytes.size(), 0);
            if (PlainRead(path, fileBytes) < 0) {
                printf("reading the record file back failed\n");
                return 1;
            }
        }
        const double w = PlainWrite(fileBytes, rawPath);
        const double sw = PlainSafeWrite(fileBytes, rawPath, tempPath);
        const double r = PlainRead(rawPath, readInto);
        if (w < 0 || sw < 0 || r < 0) {
            printf("plain write or read failed\n");
            return 1;
        }
        write.Add(w);
        safeWrite.Add(sw);
        read.Add(r);
        touch.Add(FirstTouchMs(recordBytes) / 1000.0);
        const double c0 = Now();
        memcpy(copyTo.data(), copyFrom.data(), (size_t)recordBytes);
        copy.Add(Now() - c0);
    }
    DeleteFileA(path);
    DeleteFileA(rawPath);

    printf("records: %d, file: %.2f MB, the records take %.2f MB; best of %d rounds\n", kRecords,
           (double)fileBytes.size() / 1048576.0, (double)recordBytes / 1048576.0, rounds);
    printf("floors: plain write %.4f s, through a new file and a move over the file %.4f s; plain read %.4f s; first touch of the "
           "records %.4f s; copy of the records %.4f s\n",
           write.seconds, safeWrite.seconds, read.seconds, touch.seconds, copy.seconds);
    ReportBeside("save", save.seconds, write.seconds, "plain write");
    ReportBeside("save, as the safe save it is", save.seconds, safeWrite.seconds,
                 "plain write through a new file and a move over the existing file");
    ReportBeside("load into a new vector", loadNew.seconds, read.seconds + touch.seconds, "plain read + first touch");
    ReportBeside("load over the records", loadOver.seconds, read.seconds + copy.seconds,
                 "plain read + copy of the records");
    printf("loads beside the plain read alone: %.2fx (new vector), %.2fx (over the records)\n",
           loadNew.seconds / read.seconds, loadOver.seconds / read.seconds);
    return 0;
}
