/*
 * Copies each embedded modern template into a QByteArray that owns its bytes, unchanged, for the
 * caller.
 */
#include "starter/moderntemplates.h"

#include "generated/modernindexhtml.h"
#include "generated/modernpagehtml.h"
#include "starter/embeddedbytes.h"

QByteArray modernPageTemplate()
{
    return embeddedBytes(modernPageHtml).toByteArray();
}

QByteArray modernIndexTemplate()
{
    return embeddedBytes(modernIndexHtml).toByteArray();
}
