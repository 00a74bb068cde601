#pragma once

// Resampling kernels: weight for a distance in source pixels, 0 outside the
// support radius. Only the Blackman-windowed kernels use the support argument.
using ZqFilterFunction = float (*)(float distance, float support);

enum FilterType {
    FilterBox = 1,
    FilterTriangle = 2,
    FilterHermite = 3,
    FilterHanning = 4,
    FilterHamming = 5,
    FilterBlackman = 6,
    FilterGaussian = 7,
    FilterGaussian2 = 8,
    FilterQuadratic = 9,
    FilterCubic = 10,
    FilterCatrom = 11,
    FilterMitchell = 12,
    FilterLanczos2 = 13,
    FilterLanczos3 = 14,
    FilterBlackmanBessel = 15,
    FilterBlackmanSinc = 16
};

float Box(float x, float support);
float Triangle(float x, float support);
float Hermite(float x, float support);
float Hanning(float x, float support);
float Hamming(float x, float support);
float Blackman(float x, float support);
float Gaussian(float x, float support);
float Gaussian_2(float x, float support);
float Quadratic(float x, float support);
float Cubic(float x, float support);
float Catrom(float x, float support);
float Mitchell(float x, float support);
float Lanczos_2(float x, float support);
float Lanczos_3(float x, float support);
// Jinc-shaped factor of BlackmanBessel: pi/4 at 0, J1(pi x) / 2x elsewhere.
float Bessel(float x, float support);
float BlackmanBessel(float x, float support);
float BlackmanSinc(float x, float support);

// Kernel and support by filter number; unknown numbers give Cubic with support 2.
void setupFilter(int number, float (*&kernel)(float distance, float support), float& support);
