// Record-file throughput: 100,000 records of mixed fields and strings saved and loaded as one
// vector file, beside a plain fwrite/fread of the same bytes, so the record layer's overhead
// shows as a ratio.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "base/RecordFile.h"
#include "bench/BenchClock.h"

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

}  // namespace

int main()
{
    const int kRecords = 100000;
    const int kRounds = 3;
    const char* path = "record_bench.dat";
    const char* rawPath = "record_bench.raw";
    const char* tempPath = "record_bench.raw.tmp";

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

    double save = 1e9, load = 1e9, rawWrite = 1e9, rawRead = 1e9, safeWrite = 1e9;
    long long bytes = 0;
    for (int round = 0; round < kRounds; round++) {
        double t0 = Now();
        if (!SaveVectorFile(records, path)) {
            printf("save failed\n");
            return 1;
        }
        double t1 = Now();
        cVec<cBenchRecord> back;
        if (!LoadVectorFile(back, path) || back.Size() != kRecords) {
            printf("load failed\n");
            return 1;
        }
        double t2 = Now();
        save = std::min(save, t1 - t0);
        load = std::min(load, t2 - t1);
        bytes = FileSize(path);

        std::vector<char> data((size_t)bytes);
        FILE* in = fopen(path, "rb");
        fread(data.data(), 1, data.size(), in);
        fclose(in);
        double t3 = Now();
        FILE* out = fopen(rawPath, "wb");
        fwrite(data.data(), 1, data.size(), out);
        fclose(out);
        double t4 = Now();
        std::vector<char> again((size_t)bytes);
        in = fopen(rawPath, "rb");
        fread(again.data(), 1, again.size(), in);
        fclose(in);
        double t5 = Now();
        rawWrite = std::min(rawWrite, t4 - t3);
        rawRead = std::min(rawRead, t5 - t4);

        // The same bytes with the save's own steps of safety: a new file beside the target,
        // put in its place by a rename once it is complete.
        double t6 = Now();
        out = fopen(tempPath, "wb");
        fwrite(data.data(), 1, data.size(), out);
        fflush(out);
        fclose(out);
        MoveFileExA(tempPath, rawPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        safeWrite = std::min(safeWrite, Now() - t6);
    }
    DeleteFileA(path);
    DeleteFileA(rawPath);

    double mb = (double)bytes / 1048576.0;
    printf("records: %d, file: %.2f MB, best of %d rounds\n", kRecords, mb, kRounds);
    printf("save:  %8.3f s  %8.1f MB/s   plain fwrite: %8.3f s  %8.1f MB/s   ratio %.1f\n", save,
           mb / save, rawWrite, mb / rawWrite, save / rawWrite);
    printf("load:  %8.3f s  %8.1f MB/s   plain fread:  %8.3f s  %8.1f MB/s   ratio %.1f\n", load,
           mb / load, rawRead, mb / rawRead, load / rawRead);
    printf("save beside a plain write through a temporary file and a rename: %8.3f s  %8.1f MB/s   ratio %.1f\n",
           safeWrite, mb / safeWrite, save / safeWrite);
    return 0;
}
