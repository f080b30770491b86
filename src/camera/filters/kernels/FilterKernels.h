#pragma once

// Registration of the filter kernels as shaders, one family per source file; each registers its
// shaders with their parameters and defaults (docs/camera-filters.md lists them).
namespace camerafilters {

void RegisterColorKernels();
void RegisterGradientKernels();
void RegisterVisionKernels();
void RegisterWarpKernels();
void RegisterDrawingKernels();
void RegisterBlurKernels();
void RegisterParticleKernels();
void RegisterMatrixKernels();
void RegisterChromaKeyKernel();

}  // namespace camerafilters
