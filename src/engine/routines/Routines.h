#pragma once

// Everything a component needs to write routines.
#include "engine/routines/NextFrame.h"
#include "engine/routines/OperationAwaiter.h"
#include "engine/routines/RoutineHandle.h"
#include "engine/routines/Task.h"
#include "engine/routines/WaitForEndOfFrame.h"
#include "engine/routines/WaitForSeconds.h"
#include "engine/routines/WaitUntil.h"
#include "engine/routines/WaitWhile.h"
