/*
 * Fills a band of rows by resampling the source straight into each destination row, with no buffer
 * between.
 */
#include "engine/graphics/BuiltinKernels.h"

#include "engine/graphics/BlitContext.h"

namespace engine {

void BuiltinKernels::BlitCopy(const BlitContext& context, int rowBegin, int rowEnd) {
    for (int y = rowBegin; y < rowEnd; ++y) context.SampleRow(y, context.Destination().Row(y));
}

}  // namespace engine
