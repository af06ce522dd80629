<?xml version="1.0" encoding="UTF-8"?>
<!-- Turns a batch report document into one HTML page. Every text is output escaped. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:param name="file_extension">html</xsl:param>
  <xsl:output method="html" encoding="UTF-8" indent="yes"
              doctype-public="-//W3C//DTD HTML 4.01//EN" doctype-system="http://www.w3.org/TR/html4/strict.dtd"/>

  <xsl:template match="/report">
    <html>
      <head>
        <meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>
        <title><xsl:value-of select="title"/></title>
        <style type="text/css">
          body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; margin: 16px; color: #202020; }
          h1 { font-size: 16pt; margin-bottom: 4px; }
          h2 { font-size: 12pt; margin-top: 24px; border-bottom: 1px solid #909090; }
          .stamp { color: #606060; margin-bottom: 12px; }
          table { border-collapse: collapse; width: 100%; margin-top: 8px; }
          th { background: #dde4ee; text-align: left; padding: 3px 6px; border: 1px solid #a0a8b4; }
          td { padding: 3px 6px; border: 1px solid #c8ccd2; vertical-align: top; }
          tr:nth-child(even) td { background: #f4f6f8; }
          .caption { font-weight: bold; margin-top: 8px; }
        </style>
      </head>
      <body>
        <h1><xsl:value-of select="title"/></h1>
        <div class="stamp">
          <xsl:value-of select="date"/><xsl:text> </xsl:text><xsl:value-of select="time"/>
          <xsl:if test="elapsed_time">
            <xsl:text> (elapsed time </xsl:text><xsl:value-of select="elapsed_time"/><xsl:text>)</xsl:text>
          </xsl:if>
        </div>
        <xsl:apply-templates select="section"/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="section">
    <h2>
      <a name="section{count(preceding-sibling::section) + 1}"/>
      <xsl:value-of select="title"/>
    </h2>
    <xsl:apply-templates select="*[not(self::title)]"/>
  </xsl:template>

  <!-- The table of contents: every other section of the report. -->
  <xsl:template match="contents">
    <ul>
      <xsl:for-each select="/report/section[not(contents)]">
        <li>
          <a href="#section{count(preceding-sibling::section) + 1}"><xsl:value-of select="title"/></a>
        </li>
      </xsl:for-each>
    </ul>
  </xsl:template>

  <xsl:template match="table">
    <xsl:if test="not(@suppress_title = 'true') and string(title) != ''">
      <div class="caption"><xsl:value-of select="title"/></div>
    </xsl:if>
    <table>
      <tr>
        <xsl:for-each select="columns/column">
          <th><xsl:value-of select="text"/></th>
        </xsl:for-each>
      </tr>
      <xsl:apply-templates select="row"/>
    </table>
  </xsl:template>

  <xsl:template match="row">
    <tr>
      <xsl:if test="@html_style"><xsl:attribute name="style"><xsl:value-of select="@html_style"/></xsl:attribute></xsl:if>
      <xsl:for-each select="cell">
        <td>
          <xsl:if test="@html_style"><xsl:attribute name="style"><xsl:value-of select="@html_style"/></xsl:attribute></xsl:if>
          <xsl:for-each select="text">
            <xsl:if test="position() &gt; 1"><br/></xsl:if>
            <xsl:value-of select="."/>
          </xsl:for-each>
        </td>
      </xsl:for-each>
    </tr>
  </xsl:template>
</xsl:stylesheet>
