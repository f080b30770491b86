#pragma once

#include "engine/core/Behaviour.h"

// Marks every part of a touch-blocking mask, so that touch code knows a touch hit a mask.
class DBlockLayerComponent : public engine::Behaviour {};
