/*
 * Holds the one SocialHooks instance, whose members start out empty.
 */
#include "world/social_hooks.h"

TSocialHooks SocialHooks;
