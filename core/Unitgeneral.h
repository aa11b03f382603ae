// The shared free helpers of the program, used by every subsystem.
#pragma once

#include "core/DateHelpers.h"
#include "core/DeviceId.h"
#include "core/EmailCheck.h"
#include "core/ErrorLog.h"
#include "core/FileHelpers.h"
#include "core/GridHelpers.h"
#include "core/Installation.h"
#include "core/Json.h"
#include "core/NetHelpers.h"
#include "core/Language.h"
#include "core/QueryHelpers.h"
#include "core/Records.h"
#include "core/TextHelpers.h"
