// Every record exchanged with the service, with the codec to read and write
// them.
#pragma once

#include "model/activity_records.h"
#include "model/create_request.h"
#include "model/login_records.h"
#include "model/record.h"
