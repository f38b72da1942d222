// TrgCompositeReport.h: a report that chains other reports into one sequence of finished pages.
//
// Its Reports are built one after another into the composite's own EMFPages, the first page of
// a report continuing on the last sheet of the one before when it asks to (PrintToPrevPage) and
// the sheets agree in orientation and paper. With a Dataset of its own, the whole chain repeats
// per record. The reports are not owned.
//
// Not here: the building (engine/build).
#pragma once

#include "engine/core/model/TrgReport.h"

#include <vector>

namespace orvane {

class TrgCompositeReport : public TrgReport {
public:
    std::vector<TrgReport*> Reports;  // in build order; not owned
};

}  // namespace orvane
