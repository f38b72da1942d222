// TrgDataset.h: the record source a band iterates: a component with a record range, a record
// counter and six operations, and TrgUserDataset, driven by its events or a record count.
//
// The band engine calls Init, First, then Eof and Next in turn until Eof answers true, and
// finally Exit:
//
//     TrgUserDataset rows("Rows");
//     rows.RangeEnd = TRangeEnd::reCount;
//     rows.RangeEndCount = 3;
//     rows.Init();
//     for (rows.First(); !rows.Eof(); rows.Next()) ...   // RecNo 0, 1, 2
//     rows.Exit();
//
// The base operations:
//   First  RecNo := 0, then OnFirst
//   Next   RecNo + 1, then OnNext, except when RangeEnd is reCount and the new RecNo has
//          reached RangeEndCount (the step that ends the range calls no handler)
//   Prior  RecNo - 1, then OnPrior
//   Eof    true when RangeEnd is reCount and RecNo has reached RangeEndCount, else false;
//          OnCheckEOF may change the answer either way
//   Init, Exit  nothing
// RangeBegin and rbCurrent / reCurrent mean something only to datasets over a database
// (TrgDBDataSet.h).
//
// Not here: the database dataset adapter (TrgDBDataSet.h), turning a band's data source text
// into a dataset (DataAccess.h).
#pragma once

#include "engine/core/components/TrgComponent.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orvane {

class TrgDataset;

// Where iteration starts: the first record, or the record current when the band starts.
enum class TRangeBegin : std::uint8_t { rbFirst = 0, rbCurrent = 1 };
// Where it ends: after the last record, at the record current when the band started, or after
// RangeEndCount records.
enum class TRangeEnd : std::uint8_t { reLast = 0, reCurrent = 1, reCount = 2 };

// The dataset's events (an empty function is an unassigned event).
using TDatasetNotifyEvent = std::function<void(TrgDataset& Sender)>;
using TCheckEOFEvent = std::function<void(TrgDataset& Sender, bool& Eof)>;

class TrgDataset : public TrgComponent {
public:
    explicit TrgDataset(std::string name = {});
    ~TrgDataset() override;

    // --- Published properties, with their defaults ---

    TRangeBegin RangeBegin = TRangeBegin::rbFirst;
    TRangeEnd RangeEnd = TRangeEnd::reLast;
    std::int32_t RangeEndCount = 0;
    TCheckEOFEvent OnCheckEOF;
    TDatasetNotifyEvent OnFirst;
    TDatasetNotifyEvent OnNext;
    TDatasetNotifyEvent OnPrior;

    // --- Run-time state ---

    std::int32_t RecNo = 0;  // 0 after First

    // --- Operations, in slot order ---

    virtual void Init();
    virtual void Exit();
    virtual void First();
    virtual void Next();
    virtual void Prior();
    virtual bool Eof();

protected:
    // True when the range is counted and the count is reached.
    bool CountReached() const noexcept;
};

// A dataset with no data of its own: its events, or RangeEndCount, decide how many records
// there are.
class TrgUserDataset : public TrgDataset {
public:
    using TrgDataset::TrgDataset;
};

}  // namespace orvane
