// TrgDataset.cpp: the base operations of a band's record source.
#include "engine/data/TrgDataset.h"

#include <limits>

namespace orvane {

TrgDataset::TrgDataset(std::string name) : TrgComponent(std::move(name)) {}

TrgDataset::~TrgDataset() = default;

void TrgDataset::Init() {}

void TrgDataset::Exit() {}

void TrgDataset::First() {
    RecNo = 0;
    if (OnFirst) OnFirst(*this);
}

void TrgDataset::Next() {
    // The counter stops at its limit rather than wrapping into negative numbers.
    if (RecNo < std::numeric_limits<std::int32_t>::max()) ++RecNo;
    if (OnNext && !CountReached()) OnNext(*this);
}

void TrgDataset::Prior() {
    if (RecNo > std::numeric_limits<std::int32_t>::min()) --RecNo;
    if (OnPrior) OnPrior(*this);
}

bool TrgDataset::Eof() {
    bool eof = CountReached();
    if (OnCheckEOF) OnCheckEOF(*this, eof);
    return eof;
}

bool TrgDataset::CountReached() const noexcept {
    return RangeEnd == TRangeEnd::reCount && RecNo >= RangeEndCount;
}

}  // namespace orvane
