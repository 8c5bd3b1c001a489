#include "generate/pagetemplate.h"

// The page's fixed lines, in page order, between the lines that vary.

const QStringList &pageHeadLines()
{
    static const QStringList lines{
        QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"),
        QStringLiteral("<html>"),
        QStringLiteral(""),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"Content-Language\" content=\"en-us\">"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"),
    };
    return lines;
}

const QStringList &pageStyleLines()
{
    static const QStringList lines{
        QStringLiteral(""),
        QStringLiteral("<style TYPE=\"text/css\"><!--"),
        QStringLiteral("  @import \"wex.photos.css\";"),
        QStringLiteral("--></style>"),
        QStringLiteral(""),
        QStringLiteral("<script language=\"JavaScript\">"),
        QStringLiteral("<!-- hide"),
        QStringLiteral(""),
    };
    return lines;
}

const QStringList &pageScriptStartLines()
{
    static const QStringList lines{
        QStringLiteral(""),
        QStringLiteral("trueAR = trueWidth / trueHeight;"),
        QStringLiteral("toggleState = 0;"),
        QStringLiteral("resizeTF = 1;"),
        QStringLiteral(""),
        QStringLiteral("window.onresize = ResizeImage;"),
        QStringLiteral(""),
        QStringLiteral("function ResizeImage() {"),
        QStringLiteral(""),
        QStringLiteral("  if (resizeTF == 1) {"),
        QStringLiteral("    winWidth=document.all?document.body.clientWidth:window.innerWidth;"),
        QStringLiteral("    winHeight=document.all?document.body.clientHeight:window.innerHeight;"),
        QStringLiteral(""),
    };
    return lines;
}

const QStringList &pageScriptRestLines()
{
    static const QStringList lines{
        QStringLiteral("    widthAvail = winWidth - 25;"),
        QStringLiteral(""),
        QStringLiteral("    aspectRatio = widthAvail / heightAvail;"),
        QStringLiteral(""),
        QStringLiteral("    if (aspectRatio > trueAR) {"),
        QStringLiteral("      newPicHeight = heightAvail;"),
        QStringLiteral("      newPicWidth = heightAvail * trueAR;"),
        QStringLiteral("    } else {"),
        QStringLiteral("      newPicWidth = widthAvail;"),
        QStringLiteral("      newPicHeight = widthAvail / trueAR;"),
        QStringLiteral("    }"),
        QStringLiteral(""),
        QStringLiteral("    if (newPicHeight < trueHeight) {"),
        QStringLiteral("      document.images[\"PhotoImage\"].height = newPicHeight;"),
        QStringLiteral("      document.images[\"PhotoImage\"].width = newPicWidth;"),
        QStringLiteral("    } else {"),
        QStringLiteral("      document.images[\"PhotoImage\"].height = trueHeight;"),
        QStringLiteral("      document.images[\"PhotoImage\"].width = trueWidth;"),
        QStringLiteral("    }"),
        QStringLiteral("  }"),
        QStringLiteral("}"),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("function Toggle() {"),
        QStringLiteral("  if (toggleState == 0) {"),
        QStringLiteral("    resizeTF = 0;"),
        QStringLiteral("    toggleState = 1;"),
        QStringLiteral("    document.images[\"PhotoImage\"].height = trueHeight;"),
        QStringLiteral("    document.images[\"PhotoImage\"].width = trueWidth;"),
        QStringLiteral("    window.document.formMain.buttonToggle.value = 'Scale to Window';"),
        QStringLiteral("  } else {"),
        QStringLiteral("    resizeTF = 1;"),
        QStringLiteral("    toggleState = 0;"),
        QStringLiteral("    window.document.formMain.buttonToggle.value = 'Full Size';"),
        QStringLiteral("    ResizeImage();"),
        QStringLiteral(""),
        QStringLiteral("    var watermarkID = DOMGetElement('watermark');"),
        QStringLiteral("    PositionWatermark(watermarkID, 0, 0);"),
        QStringLiteral("  }"),
        QStringLiteral("}"),
        QStringLiteral(""),
        QStringLiteral(""),
        QStringLiteral("function CalculateWatermarkPos() {"),
        QStringLiteral("  xOffset = 140;"),
        QStringLiteral("  yOffset = 45;"),
        QStringLiteral(""),
        QStringLiteral("  var watermarkID = DOMGetElement('watermark');"),
        QStringLiteral(""),
        QStringLiteral("  winWidth=document.all?document.body.clientWidth:window.innerWidth;"),
        QStringLiteral("  winHeight=document.all?document.body.clientHeight:window.innerHeight;"),
        QStringLiteral(""),
        QStringLiteral("  if (document.all)                  xScrollOffset = document.body.scrollLeft;"),
        QStringLiteral("  else if (document.getElementById)  xScrollOffset = window.pageXOffset;"),
        QStringLiteral("  else if (document.layers)          xScrollOffset = window.pageXOffset;"),
        QStringLiteral(""),
        QStringLiteral("  if (document.all)                  yScrollOffset = document.body.scrollTop;"),
        QStringLiteral("  else if (document.getElementById)  yScrollOffset = window.pageYOffset;"),
        QStringLiteral("  else if (document.layers)          yScrollOffset = window.pageYOffset;"),
        QStringLiteral(""),
        QStringLiteral("  yPos = winHeight + yScrollOffset - yOffset;"),
        QStringLiteral("  xPos = winWidth +xScrollOffset - xOffset;"),
        QStringLiteral(""),
        QStringLiteral("  if (yPos > trueHeight + 15)        yPos = trueHeight + 15;"),
        QStringLiteral("  if (xPos > trueWidth - xOffset)    xPos = trueWidth - xOffset;"),
        QStringLiteral(""),
        QStringLiteral("  PositionWatermark(watermarkID, xPos, yPos);"),
        QStringLiteral(""),
        QStringLiteral("  if ((yScrollOffset == 0) && (xScrollOffset == 0) && (yPos == trueHeight + 15) && (xPos == trueWidth - xOffset) && (document.images[\"PhotoImage\"].width == trueWidth) && (document.images[\"PhotoImage\"].height == trueHeight)) {"),
        QStringLiteral("    if (document.getElementById)     watermarkID.style.visibility = \"hidden\";"),
        QStringLiteral("    else if (document.all)           watermarkID.style.visibility = \"hidden\";"),
        QStringLiteral("    else if (document.layers)        watermarkID.visibility = \"hidden\";"),
        QStringLiteral("  } else {"),
        QStringLiteral("    if (document.getElementById)     watermarkID.style.visibility = \"visible\";"),
        QStringLiteral("    else if (document.all)           watermarkID.style.visibility = \"visible\";"),
        QStringLiteral("    else if (document.layers)        watermarkID.visibility = \"visible\";"),
        QStringLiteral("  }"),
        QStringLiteral(""),
        QStringLiteral("  setTimeout('CalculateWatermarkPos()',10);"),
        QStringLiteral("}"),
        QStringLiteral(""),
        QStringLiteral("function DOMGetElement(o) {"),
        QStringLiteral("  if (document.getElementById)       return document.getElementById(o);"),
        QStringLiteral("  else if (document.all)             return document.all[o];"),
        QStringLiteral("  else if (document.layers)          return document.layers[o];"),
        QStringLiteral("  return null;"),
        QStringLiteral("}"),
        QStringLiteral(""),
        QStringLiteral("function PositionWatermark(watermarkID, xPos, yPos) {"),
        QStringLiteral("  if (document.getElementById)       watermarkID.style.top = yPos;"),
        QStringLiteral("  else if (document.all)             watermarkID.style.top = yPos;"),
        QStringLiteral("  else if (document.layers)          watermarkID.pageY = yPos;"),
        QStringLiteral(""),
        QStringLiteral("  if (document.getElementById)       watermarkID.style.left = xPos;"),
        QStringLiteral("  else if (document.all)             watermarkID.style.left = xPos;"),
        QStringLiteral("  else if (document.layers)          watermarkID.pageX = xPos;"),
        QStringLiteral("}"),
        QStringLiteral(""),
        QStringLiteral("// -->"),
        QStringLiteral("</script>"),
        QStringLiteral(""),
        QStringLiteral("</head>"),
        QStringLiteral(""),
        QStringLiteral("<body bgcolor=\"FFFFFF\" style=\"font-family: Arial\" onLoad=\"CalculateWatermarkPos()\">"),
        QStringLiteral(""),
        QStringLiteral("<p>"),
    };
    return lines;
}

const QStringList &pageTailLines()
{
    static const QStringList lines{
        QStringLiteral("</p>"),
        QStringLiteral(""),
        QStringLiteral("<div id=\"watermark\" style=\"position:absolute;\">"),
        QStringLiteral("  <form name=\"formMain\">"),
        QStringLiteral("    <input TYPE=\"button\" NAME=\"buttonToggle\" Value=\"Full Size\" onClick=\"Toggle()\" style=\"width:120px;\">"),
        QStringLiteral("  </form>"),
        QStringLiteral("</div>"),
        QStringLiteral(""),
        QStringLiteral("</body>"),
        QStringLiteral("</html>"),
    };
    return lines;
}
