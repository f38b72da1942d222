// PrintingError.h: the one error type of the printing layer.
//
// Thrown for a printer that is not installed, a sheet format the printer cannot take, a
// document call out of order, an output file that cannot be written, or a spooler that
// refuses a job. The message names the printer or file and says what went wrong.
#pragma once

#include <stdexcept>

namespace orvane::printing {

class PrintingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvane::printing
