// Here the declarations of all areas make their constants.
#define DB_DEFINE_TABLES

#include "data/schema.h"

const merkana::Schema merkana::schema{};

#include "data/clients.h"
#include "data/databox.h"
#include "data/diary.h"
#include "data/filing.h"
#include "data/journal.h"
#include "data/messaging.h"
#include "data/post.h"
#include "data/registers.h"
#include "data/rights.h"
#include "data/shell.h"
#include "data/tasks.h"
#include "data/tax.h"
